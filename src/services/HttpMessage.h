// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// One HTTP request as the services see it, whole and already checked against the
// server's limits, and the response a service fills in. They keep the services free of
// the network layer: a route reads fields and writes a status and a body.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dravel::services {

struct HttpRequest {
    std::string method;  // "GET", "POST", ...; a HEAD request is served as "GET"
    std::string target;  // as sent: path and query, still percent-encoded
    std::string path;    // the target's path, percent-decoded where the escapes are whole
    std::string query;   // after the "?", still percent-encoded
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The groups of the route's pattern that matched `path`; [0] is the whole path.
    std::vector<std::string> matches;

    // The first header of that name (case-insensitive); absent when there is none.
    std::optional<std::string_view> Header(std::string_view name) const;
};

struct HttpResponse {
    static constexpr const char* kTextType = "text/plain; charset=utf-8";
    static constexpr const char* kHtmlType = "text/html; charset=utf-8";

    int status = 200;
    std::string contentType = kTextType;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;

    // Sets the status and a plain-text body.
    void SetText(int code, std::string text);
};

}  // namespace dravel::services
