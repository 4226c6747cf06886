// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// One HTTP exchange as the game sees it: a done flag, the transport-error text
// and the reply. The game holds it through a shared pointer and checks Done()
// once per frame (a timed routine awaits it that way); the transport that sent
// it fills it in exactly once, from its Poll() on the main thread.

#include <string>
#include <utility>

namespace dravel::platform {

class HttpRequest {
  public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& Url() const { return url_; }
    // True once a reply or a transport error has arrived.
    bool Done() const { return done_; }
    // Why the exchange failed (refused, timed out, cut short, too large, or a
    // status outside 2xx such as 404: "HTTP status 404"); empty on success.
    const std::string& Error() const { return error_; }
    // True when done with a 2xx reply.
    bool Succeeded() const { return done_ && error_.empty(); }
    // The HTTP status code of the reply; 0 while pending or after a transport error.
    int Status() const { return status_; }
    // The reply body, kept with an error status too; empty while pending or
    // after a transport error.
    const std::string& Text() const { return text_; }

    // Called by the transport when a reply arrived. Only the first completion counts.
    void Succeed(int status, std::string text);
    // Called by the transport; an empty reason still marks the request failed.
    void Fail(std::string error);

  private:
    std::string url_;
    bool done_ = false;
    std::string error_;
    int status_ = 0;
    std::string text_;
};

}  // namespace dravel::platform
