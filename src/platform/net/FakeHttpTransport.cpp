// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/net/FakeHttpTransport.h"

#include <utility>

namespace dravel::platform {

// Answers requests from a table keyed by URL alone; method and form are recorded but do not affect
// the answer. Get and Post both go through Send, which logs the request and queues it. Poll,
// unless held, or a direct CompleteAll then settles the queue. The table is looked up at
// completion, so an answer registered after sending still applies.
void FakeHttpTransport::SetReply(const std::string& url, std::string text, int status) {
    answers_[url] = Answer{std::move(text), status, {}};
}

void FakeHttpTransport::SetError(const std::string& url, std::string error) {
    // Complete tells an error from a reply by its non-empty text, so an empty one would be
    // delivered as a reply.
    if (error.empty()) error = "transport error";
    answers_[url] = Answer{{}, 0, std::move(error)};
}

std::shared_ptr<HttpRequest> FakeHttpTransport::Get(const std::string& url) {
    return Send({"GET", url, {}});
}

std::shared_ptr<HttpRequest> FakeHttpTransport::Post(const std::string& url, const HttpForm& form) {
    return Send({"POST", url, form});
}

std::shared_ptr<HttpRequest> FakeHttpTransport::Send(SentRequest sent) {
    // The URL is read before `sent` is moved into the log.
    auto request = std::make_shared<HttpRequest>(sent.url);
    sent_.push_back(std::move(sent));
    pending_.push_back(request);
    return request;
}

void FakeHttpTransport::Poll() {
    if (!hold_) CompleteAll();
}

size_t FakeHttpTransport::CompleteAll() {
    // Taken out first: a completion never sees requests sent after it began.
    const auto completing = std::exchange(pending_, {});
    for (const auto& request : completing) Complete(*request);
    return completing.size();
}

void FakeHttpTransport::Complete(HttpRequest& request) const {
    const auto found = answers_.find(request.Url());
    if (found == answers_.end()) {
        request.Fail("no fake reply for " + request.Url());
    } else if (!found->second.error.empty()) {
        request.Fail(found->second.error);
    } else {
        request.Succeed(found->second.status, found->second.text);
    }
}

}  // namespace dravel::platform
