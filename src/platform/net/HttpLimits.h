// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Bounds that keep an untrusted or broken server from stalling or flooding the
// game: every transfer ends, and no reply grows past a cap.

#include <chrono>
#include <cstddef>
#include <string>

namespace dravel::platform {

struct HttpLimits {
    std::chrono::milliseconds connectTimeout{5000};
    // The whole exchange, connecting and redirects included.
    std::chrono::milliseconds totalTimeout{15000};
    // A transfer slower than lowSpeedBytesPerSecond for lowSpeedTime is cut.
    long lowSpeedBytesPerSecond = 100;
    std::chrono::seconds lowSpeedTime{8};
    long maxRedirects = 3;
    // Largest reply body accepted; a longer one is a transport error.
    size_t maxReplyBytes = size_t{1} << 20;
    // Open connections per host (the stand-in server's listen backlog is small).
    long maxHostConnections = 4;
    // PEM file of trusted certificates; empty means the system store.
    std::string caFile;
};

}  // namespace dravel::platform
