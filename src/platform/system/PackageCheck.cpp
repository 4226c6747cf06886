// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/system/PackageCheck.h"

#include <algorithm>

namespace dravel::platform {

// Queues package names and answers them in a batch at the next poll, so a caller never gets its
// answer from inside its own request. Handles come from a counter that is not reset, so an old
// handle does not match a later subscriber.
void PackageCheck::Check(std::string package) { asked_.push_back(std::move(package)); }

int PackageCheck::Subscribe(Handler handler) {
    subscribers_.push_back({nextHandle_, std::move(handler)});
    return nextHandle_++;
}

void PackageCheck::Unsubscribe(int handle) {
    std::erase_if(subscribers_, [handle](const Subscriber& s) { return s.handle == handle; });
}

bool PackageCheck::IsSubscribed(int handle) const {
    return std::any_of(subscribers_.begin(), subscribers_.end(),
                       [handle](const Subscriber& s) { return s.handle == handle; });
}

void PackageCheck::Poll() {
    if (asked_.empty()) return;
    // The queue is taken over before any handler runs: a check asked by a handler lands in the
    // emptied asked_ and waits for the next Poll.
    const std::vector<std::string> asked = std::move(asked_);
    asked_.clear();
    for (const std::string& package : asked) {
        const PackageCheckResult result{probe_ && probe_(package), package};
        // Handlers may subscribe or unsubscribe while the answer goes round.
        const std::vector<Subscriber> receivers = subscribers_;
        for (const Subscriber& receiver : receivers) {
            // A subscriber removed by an earlier handler is still in the copy, so it is checked
            // again here. One added meanwhile first hears the next result.
            if (IsSubscribed(receiver.handle)) receiver.handler(result);
        }
    }
}

}  // namespace dravel::platform
