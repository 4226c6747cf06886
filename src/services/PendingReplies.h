// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Counts the answers that are on their way back to a connection from another thread,
// so that a stopping server can wait for them before its loops go away. Every copy of a
// ticket counts once; the count drops as each copy ends.

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace dravel::services {

class PendingReplies {
  public:
    class Ticket {
      public:
        explicit Ticket(PendingReplies& replies);
        Ticket(const Ticket& other);
        Ticket& operator=(const Ticket&) = delete;
        ~Ticket();

      private:
        PendingReplies* replies_;
    };

    Ticket Hold() { return Ticket(*this); }
    // Returns once no ticket is left.
    void WaitForNone();

  private:
    void Add();
    void Drop();

    std::mutex mutex_;
    std::condition_variable none_;
    size_t count_ = 0;
};

}  // namespace dravel::services
