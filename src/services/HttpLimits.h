// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// What the HTTP server allows one request and one client: sizes, times and connection
// counts. Whatever goes past a limit is refused with a status and the connection closed.

#include <chrono>
#include <cstddef>

namespace dravel::services {

struct HttpLimits {
    // The request line and header fields together, and the number of header fields.
    size_t headerBytes = 8 * 1024;
    size_t headerCount = 64;
    size_t bodyBytes = 64 * 1024;
    // From a request's first byte to its last: headers and body.
    std::chrono::milliseconds requestDeadline{10'000};
    // How long a kept-alive connection may wait for its next request.
    std::chrono::milliseconds idleTimeout{5'000};
    // Open connections in all and from one client address.
    size_t maxConnections = 16'384;
    size_t maxConnectionsPerAddress = 1'024;
    // Connections the system queues before they are accepted.
    int listenBacklog = 4'096;
};

}  // namespace dravel::services
