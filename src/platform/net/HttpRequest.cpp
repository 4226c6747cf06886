// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/net/HttpRequest.h"

#include <utility>

namespace dravel::platform {

void HttpRequest::Succeed(int status, std::string text) {
    if (done_) return;
    done_ = true;
    status_ = status;
    text_ = std::move(text);
}

void HttpRequest::Fail(std::string error) {
    if (done_) return;
    done_ = true;
    error_ = error.empty() ? "transport error" : std::move(error);
}

}  // namespace dravel::platform
