// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/HttpRouter.h"

#include <exception>

#include "platform/io/Log.h"

namespace dravel::services {
using platform::Log;

void HttpRouter::Get(const std::string& pattern, Handler handler) {
    Add({"GET", PathPattern(pattern), std::move(handler), {}});
}

void HttpRouter::Post(const std::string& pattern, Handler handler) {
    Add({"POST", PathPattern(pattern), std::move(handler), {}});
}

void HttpRouter::PostLater(const std::string& pattern, LaterHandler handler) {
    Add({"POST", PathPattern(pattern), {}, std::move(handler)});
}

void HttpRouter::Add(Route route) { routes_.push_back(std::move(route)); }

// The first route whose method and pattern both fit wins, so a narrow pattern must be added before
// a broader one that also covers its paths.
const HttpRouter::Route* HttpRouter::Find(HttpRequest& request) const {
    for (const Route& route : routes_) {
        if (route.method == request.method && route.pattern.Match(request.path, request.matches)) {
            return &route;
        }
    }
    return nullptr;
}

void HttpRouter::Handle(HttpRequest request, Reply reply, const Offload& offload) const {
    const Route* route = Find(request);
    if (!route) {
        HttpResponse response;
        response.status = 404;
        Answer(reply, std::move(response));
    } else if (route->later) {
        // The handler gets a reference to a request that dies when Handle returns, so it must copy
        // whatever it needs for its later answer.
        RunLater(*route, request, std::move(reply));
    } else if (route->method == "POST") {
        // The job owns the request and reply but only points at the route, an element of routes_.
        // Adding a route may move the elements, so all routes must be added before requests are
        // served.
        offload([route, request = std::move(request), reply = std::move(reply)] {
            Answer(reply, Run(*route, request));
        });
    } else {
        Answer(reply, Run(*route, request));
    }
}

HttpResponse HttpRouter::Run(const Route& route, const HttpRequest& request) {
    HttpResponse response;
    try {
        route.handler(request, response);
    } catch (const std::exception& e) {
        // Fail replaces status, content type and body; headers the handler set before throwing
        // stay in the response.
        Fail(response, e);
    }
    return response;
}

void HttpRouter::RunLater(const Route& route, const HttpRequest& request, Reply reply) {
    try {
        // The callback takes a copy of reply, so the catch below still has one to answer with.
        route.later(request,
                    [reply](HttpResponse response) { Answer(reply, std::move(response)); });
    } catch (const std::exception& e) {
        HttpResponse response;
        Fail(response, e);
        Answer(reply, std::move(response));
    }
}

void HttpRouter::Fail(HttpResponse& response, const std::exception& error) {
    Log::Write(std::string("Stand-in services: a request failed: ") + error.what());
    response.SetText(500, "Server error\n");
}

void HttpRouter::Answer(const Reply& reply, HttpResponse response) {
    // A 404 from Handle has no body and becomes "Error 404\n"; a 500 from Fail keeps its own text,
    // and an empty 200 stays empty.
    if (response.status >= 400 && response.body.empty()) {
        response.SetText(response.status, "Error " + std::to_string(response.status) + "\n");
    }
    reply(std::move(response));
}

}  // namespace dravel::services
