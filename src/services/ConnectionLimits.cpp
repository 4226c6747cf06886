// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/ConnectionLimits.h"

namespace dravel::services {

// Admit checks both caps and raises both counts under one lock, then hands out a ticket whose
// destructor calls Release to lower them again. Tickets point back to the limits, which must
// therefore outlive them.
ConnectionLimits::Ticket::Ticket(ConnectionLimits& limits, std::string address)
    : limits_(&limits), address_(std::move(address)) {}

ConnectionLimits::Ticket::Ticket(Ticket&& other) noexcept
    : limits_(other.limits_), address_(std::move(other.address_)) {
    // The emptied ticket must not release, or one connection would be counted down twice.
    other.limits_ = nullptr;
}

ConnectionLimits::Ticket::~Ticket() {
    if (limits_) limits_->Release(address_);
}

ConnectionLimits::ConnectionLimits(size_t total, size_t perAddress)
    : total_(total), perAddress_(perAddress) {}

std::optional<ConnectionLimits::Ticket> ConnectionLimits::Admit(const std::string& address) {
    std::lock_guard lock(mutex_);
    size_t& fromAddress = byAddress_[address];
    if (open_ >= total_ || fromAddress >= perAddress_) {
        // The lookup above inserted a zero count for a new address; removing it keeps only
        // addresses with open connections in the map.
        if (fromAddress == 0) byAddress_.erase(address);
        return std::nullopt;
    }
    ++open_;
    ++fromAddress;
    return Ticket(*this, address);
}

size_t ConnectionLimits::Open() const {
    std::lock_guard lock(mutex_);
    return open_;
}

void ConnectionLimits::Release(const std::string& address) {
    std::lock_guard lock(mutex_);
    --open_;
    const auto found = byAddress_.find(address);
    if (found != byAddress_.end() && --found->second == 0) byAddress_.erase(found);
}

}  // namespace dravel::services
