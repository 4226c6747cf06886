// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/net/HttpRequest.h"

#include <string>
#include <utility>

namespace dravel::platform {

// Settles a request once: the first call of Succeed or Fail sets done_, and later ones change
// nothing. A status outside 200 to 299 keeps its text but also gets an error.
void HttpRequest::Succeed(int status, std::string text) {
    if (done_) return;
    done_ = true;
    status_ = status;
    text_ = std::move(text);
    if (status < 200 || status > 299) error_ = "HTTP status " + std::to_string(status);
}

void HttpRequest::Fail(std::string error) {
    if (done_) return;
    done_ = true;
    // An empty error would read as success in Succeeded(), hence the fallback text.
    error_ = error.empty() ? "transport error" : std::move(error);
}

}  // namespace dravel::platform
