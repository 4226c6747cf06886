// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// An HTTP backend for unit tests: tests register a canned reply or transport
// error per URL, look at the requests the game sent, and let requests complete
// on the next Poll() or, while held, exactly when they choose. A request to a
// URL with nothing registered fails with a transport error naming the URL.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpTransport.h"

namespace dravel::platform {

class FakeHttpTransport final : public HttpTransport {
  public:
    struct SentRequest {
        std::string method;  // "GET" or "POST"
        std::string url;
        HttpForm form;  // empty for GET
    };

    // Requests to `url` completed from now on get this reply.
    void SetReply(const std::string& url, std::string text, int status = 200);
    // Requests to `url` completed from now on fail with this transport error.
    void SetError(const std::string& url, std::string error);
    // While held, Poll() completes nothing, as with a slow server.
    void SetHold(bool hold) { hold_ = hold; }
    // Completes every pending request now, in the order sent; returns how many.
    size_t CompleteAll();

    // Every request sent so far, oldest first.
    const std::vector<SentRequest>& Sent() const { return sent_; }
    void ClearSent() { sent_.clear(); }

    std::shared_ptr<HttpRequest> Get(const std::string& url) override;
    std::shared_ptr<HttpRequest> Post(const std::string& url, const HttpForm& form) override;
    // Completes every pending request unless held.
    void Poll() override;
    size_t Pending() const override { return pending_.size(); }

  private:
    struct Answer {
        std::string text;
        int status = 200;
        std::string error;
    };

    std::shared_ptr<HttpRequest> Send(SentRequest sent);
    void Complete(HttpRequest& request) const;

    std::map<std::string, Answer> answers_;
    std::vector<std::shared_ptr<HttpRequest>> pending_;
    std::vector<SentRequest> sent_;
    bool hold_ = false;
};

}  // namespace dravel::platform
