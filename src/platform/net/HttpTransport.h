// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The backend behind HttpClient: libcurl in the game (CurlHttpTransport), canned
// replies in unit tests (FakeHttpTransport). Requests are started at once and
// completed only from Poll(), which the frame loop calls once per frame on the
// main thread and which never blocks.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace dravel::platform {

// Form fields of a URL-encoded POST, sent in this order.
using HttpForm = std::vector<std::pair<std::string, std::string>>;

class HttpTransport {
  public:
    virtual ~HttpTransport() = default;

    virtual std::shared_ptr<HttpRequest> Get(const std::string& url) = 0;
    virtual std::shared_ptr<HttpRequest> Post(const std::string& url, const HttpForm& form) = 0;
    // Moves transfers on and completes the requests that have finished.
    virtual void Poll() = 0;
    // Requests started and not yet completed.
    virtual size_t Pending() const = 0;
};

}  // namespace dravel::platform
