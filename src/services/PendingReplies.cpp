// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/PendingReplies.h"

namespace dravel::services {

PendingReplies::Ticket::Ticket(PendingReplies& replies) : replies_(&replies) { replies_->Add(); }

PendingReplies::Ticket::Ticket(const Ticket& other) : Ticket(*other.replies_) {}

PendingReplies::Ticket::~Ticket() { replies_->Drop(); }

void PendingReplies::Add() {
    std::lock_guard lock(mutex_);
    ++count_;
}

// Notified under the lock: a waiter that sees no ticket left may end this object.
void PendingReplies::Drop() {
    std::lock_guard lock(mutex_);
    if (--count_ == 0) none_.notify_all();
}

void PendingReplies::WaitForNone() {
    std::unique_lock lock(mutex_);
    none_.wait(lock, [this] { return count_ == 0; });
}

}  // namespace dravel::services
