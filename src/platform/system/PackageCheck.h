// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Asks whether an app is installed; the answer arrives later, on the next
// frame, as an event that every subscriber at that moment receives with the
// package name it answers for. The probe decides: on a desktop, DesktopApps;
// without one, nothing is installed.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dravel::platform {

struct PackageCheckResult {
    bool installed = false;
    std::string package;
};

class PackageCheck {
  public:
    using Probe = std::function<bool(std::string_view package)>;
    using Handler = std::function<void(const PackageCheckResult&)>;

    void SetProbe(Probe probe) { probe_ = std::move(probe); }
    void Check(std::string package);
    // A handle for Unsubscribe; never 0.
    int Subscribe(Handler handler);
    void Unsubscribe(int handle);
    bool IsSubscribed(int handle) const;
    // Answers the checks asked so far; called once per frame by the engine.
    void Poll();

  private:
    struct Subscriber {
        int handle = 0;
        Handler handler;
    };

    Probe probe_;
    std::vector<std::string> asked_;
    std::vector<Subscriber> subscribers_;
    int nextHandle_ = 1;
};

}  // namespace dravel::platform
