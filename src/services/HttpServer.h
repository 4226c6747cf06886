// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The event-driven HTTP/1.1 server under the services: a fixed number of event loops,
// one thread each, share the connections, so that idle or slow clients cost a socket
// and a few bytes, never a thread. It holds every connection to the limits it is given and hands
// whole requests to the router.

#include <memory>
#include <string>

#include "services/HttpLimits.h"
#include "services/HttpRouter.h"
#include "services/RefusalLog.h"

namespace dravel::services {

class HttpServer {
  public:
    HttpServer(const HttpRouter& router, const HttpLimits& limits, RefusalLog& refusals);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds `address:port` (port 0: a free one) and serves on `threads` loops; the
    // port, or 0 when the address cannot be used.
    int Listen(const std::string& address, int port, int threads);
    // Hands the event loops to fresh threads (LoopThreads::Renew); not while Listen or
    // Stop runs.
    void RenewThreads();
    // Closes every connection and joins the threads.
    void Stop();

  private:
    struct Loop;
    const HttpRouter& router_;
    const HttpLimits limits_;
    RefusalLog& refusals_;
    std::unique_ptr<Loop> loop_;
};

}  // namespace dravel::services
