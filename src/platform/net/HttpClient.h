// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The game's HTTP client: GET a URL, POST a URL-encoded form, and read the
// reply, the transport-error text and the done flag from the returned request.
// Game code takes an HttpClient& and never knows whether libcurl or a fake
// transport is behind it. Only http and https addresses are sent; anything else
// fails at once, whatever the backend.
// A timed routine awaits a request with a condition on request->Done(), then
// reads Error() and Text().

#include <memory>
#include <string>
#include <string_view>

#include "platform/net/HttpTransport.h"

namespace dravel::platform {

class HttpClient {
  public:
    // The transport must outlive the client.
    explicit HttpClient(HttpTransport& transport) : transport_(transport) {}

    std::shared_ptr<HttpRequest> Get(const std::string& url);
    // The fields are URL-encoded and sent in the order given.
    std::shared_ptr<HttpRequest> Post(const std::string& url, const HttpForm& form);
    // `path` below `base`, with one "/" between them whether or not `base`
    // ends in one ("http://host/Dravel" and "http://host/Dravel/" alike).
    static std::string JoinUrl(std::string_view base, std::string_view path);
    // Called once per frame by the frame loop.
    void Poll() { transport_.Poll(); }
    size_t Pending() const { return transport_.Pending(); }

  private:
    // A request that has already failed, for an address the client will not send.
    static std::shared_ptr<HttpRequest> Refuse(const std::string& url);

    HttpTransport& transport_;
};

}  // namespace dravel::platform
