// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Whether the game can reach the services it is set up with. The network
// counts as unreachable only when the machine has no network route at all and
// some configured service lives on another machine: services on the loopback
// address, the bundled ones among them, are always reachable.

#include <functional>
#include <optional>
#include <string_view>

#include "platform/io/Settings.h"

namespace dravel::online {

class NetworkReachability {
  public:
    using RouteProbe = std::function<bool()>;
    // The route is asked again at most this often.
    static constexpr double kProbeSeconds = 1.0;

    explicit NetworkReachability(const platform::Settings& settings,
                                 RouteProbe hasRoute = HasNetworkRoute);

    // `realTime`: seconds of real time, for the probe's pace.
    bool NotReachable(double realTime);

    // True for a URL whose host is loopback (127.0.0.0/8, ::1, localhost).
    static bool IsLoopback(std::string_view url);
    // True when the machine has a network interface up besides loopback.
    static bool HasNetworkRoute();

  private:
    bool anyRemote_ = false;
    RouteProbe hasRoute_;
    std::optional<double> probedAt_;
    bool hadRoute_ = true;
};

}  // namespace dravel::online
