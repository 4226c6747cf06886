// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/RequestGuard.h"

namespace dravel::services {

namespace {

// Judges a request by its header fields alone and returns the first refusal that applies, or
// nothing. The tests run in a fixed order, so a request with several faults gets only the earliest
// one's status.
bool TakesBody(const std::string& method) {
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
}

}  // namespace

std::optional<RequestGuard::Refusal> RequestGuard::Check(const HttpRequest& head,
                                                         size_t maxHeaderCount) {
    // A count equal to the limit passes.
    if (head.headers.size() > maxHeaderCount) {
        return Refusal{431, "Request header fields too large\n", "too many header fields"};
    }
    if (head.Header("Range")) return Refusal{416, "Ranges are not served\n", "a range"};
    // Transfer-Encoding is refused for every method, even beside a Content-Length. A POST with
    // length 0 passes, as does a GET without one.
    if (head.Header("Transfer-Encoding") ||
        (TakesBody(head.method) && !head.Header("Content-Length"))) {
        return Refusal{411, "A body needs a Content-Length\n", "a body without a length"};
    }
    if (head.Header("Content-Type").value_or("").starts_with("multipart/")) {
        return Refusal{415, "Multipart bodies are not accepted\n", "a multipart body"};
    }
    return std::nullopt;
}

}  // namespace dravel::services
