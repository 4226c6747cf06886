// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/HttpRouter.h"

#include <exception>

#include "platform/io/Log.h"

namespace dravel::services {
using platform::Log;

void HttpRouter::Get(const std::string& pattern, Handler handler) {
    Add("GET", pattern, std::move(handler));
}

void HttpRouter::Post(const std::string& pattern, Handler handler) {
    Add("POST", pattern, std::move(handler));
}

void HttpRouter::Add(std::string method, const std::string& pattern, Handler handler) {
    routes_.push_back({std::move(method), std::regex(pattern), std::move(handler)});
}

const HttpRouter::Route* HttpRouter::Find(HttpRequest& request) const {
    for (const Route& route : routes_) {
        std::smatch match;
        if (route.method != request.method ||
            !std::regex_match(request.path, match, route.pattern)) {
            continue;
        }
        request.matches.assign(match.begin(), match.end());
        return &route;
    }
    return nullptr;
}

HttpResponse HttpRouter::Handle(HttpRequest& request) const {
    HttpResponse response;
    const Route* route = Find(request);
    if (!route) {
        response.status = 404;
    } else {
        try {
            route->handler(request, response);
        } catch (const std::exception& e) {
            Log::Write(std::string("Stand-in services: a request failed: ") + e.what());
            response.SetText(500, "Server error\n");
        }
    }
    if (response.status >= 400 && response.body.empty()) {
        response.SetText(response.status, "Error " + std::to_string(response.status) + "\n");
    }
    return response;
}

}  // namespace dravel::services
