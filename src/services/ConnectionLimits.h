// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Counts open connections, in all and per client address, so that one client (or a
// crowd) cannot take every socket the server has. A connection is admitted with a
// ticket that gives its place back when it ends.

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace dravel::services {

class ConnectionLimits {
  public:
    class Ticket {
      public:
        Ticket(ConnectionLimits& limits, std::string address);
        Ticket(Ticket&& other) noexcept;
        Ticket& operator=(Ticket&&) = delete;
        Ticket(const Ticket&) = delete;
        ~Ticket();

      private:
        ConnectionLimits* limits_;
        std::string address_;
    };

    ConnectionLimits(size_t total, size_t perAddress);

    // A ticket when both caps leave room for one more connection from `address`.
    std::optional<Ticket> Admit(const std::string& address);
    size_t Open() const;

  private:
    void Release(const std::string& address);

    const size_t total_;
    const size_t perAddress_;
    mutable std::mutex mutex_;
    size_t open_ = 0;
    std::map<std::string, size_t> byAddress_;
};

}  // namespace dravel::services
