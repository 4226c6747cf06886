// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The services' routes: a method and a pattern that must match the whole decoded path,
// tried in the order they were added. A HEAD request takes the GET route. A request no
// route takes gets 404, a handler that throws (before it answers) gets 500 and a log
// line, and every refusal without a text of its own says "Error <status>". GET routes
// answer on the caller's thread; POST routes that wait answer on another (the caller
// says where); routes added with PostLater start on the caller's thread and answer
// later, from any thread, without holding one while they wait.

#include <functional>
#include <string>
#include <vector>

#include "services/HttpMessage.h"
#include "services/PathPattern.h"

namespace dravel::services {

class HttpRouter {
  public:
    using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;
    // Takes the response of a request, once.
    using Reply = std::function<void(HttpResponse)>;
    using LaterHandler = std::function<void(const HttpRequest&, Reply)>;
    // Runs a job on a thread that may wait.
    using Offload = std::function<void(std::function<void()>)>;

    void Get(const std::string& pattern, Handler handler);
    void Post(const std::string& pattern, Handler handler);
    void PostLater(const std::string& pattern, LaterHandler handler);

    // Runs the route that takes `request` (filling its `matches`) and gives its response
    // to `reply`; a POST route that waits runs through `offload`. Safe from many threads.
    void Handle(HttpRequest request, Reply reply, const Offload& offload) const;

  private:
    struct Route {
        std::string method;
        PathPattern pattern;
        Handler handler;
        LaterHandler later;  // set for a route that answers later
    };

    void Add(Route route);
    const Route* Find(HttpRequest& request) const;
    static HttpResponse Run(const Route& route, const HttpRequest& request);
    static void RunLater(const Route& route, const HttpRequest& request, Reply reply);
    static void Answer(const Reply& reply, HttpResponse response);
    static void Fail(HttpResponse& response, const std::exception& error);

    std::vector<Route> routes_;
};

}  // namespace dravel::services
