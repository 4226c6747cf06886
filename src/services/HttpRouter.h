// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The services' routes: a method and a pattern that must match the whole decoded path,
// tried in the order they were added. A HEAD request takes the GET route. A request no
// route takes gets 404, a handler that throws gets 500 (and a log line), and every
// refusal without a text of its own says "Error <status>".

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "services/HttpMessage.h"

namespace dravel::services {

class HttpRouter {
  public:
    using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;

    void Get(const std::string& pattern, Handler handler);
    void Post(const std::string& pattern, Handler handler);

    // Runs the route that takes `request` (filling its `matches`); safe from many threads.
    HttpResponse Handle(HttpRequest& request) const;

  private:
    struct Route {
        std::string method;
        std::regex pattern;
        Handler handler;
    };

    void Add(std::string method, const std::string& pattern, Handler handler);
    const Route* Find(HttpRequest& request) const;

    std::vector<Route> routes_;
};

}  // namespace dravel::services
