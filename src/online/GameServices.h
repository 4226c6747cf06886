// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The outside services the game talks to, as its settings name them. When the
// settings leave a service address empty, the bundled stand-in services are
// started in-process on 127.0.0.1 with a free port, on a data directory of
// their own, and every empty service setting is filled from them; they stop
// when this component goes with the engine. Lives on a root object that
// survives scene changes; behaviours read the addresses through Config().

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "online/NetworkReachability.h"
#include "platform/scene/Component.h"
#include "platform/io/Settings.h"
#include "services/WallClock.h"

namespace dravel::services {
class StandInServer;
}

namespace dravel::platform {
class Engine;
}

namespace dravel::online {

class GameServices : public platform::Component {
  public:
    static constexpr std::string_view kObjectName = "GameServices";
    // Below the game's data directory.
    static constexpr std::string_view kBundledDataFolder = "services";

    // How the bundled services run: a repeatable run gives them the game's
    // seed for their market and the game's clock.
    struct BundledRun {
        std::optional<std::uint64_t> marketSeed;
        services::WallClock clock;
    };

    GameServices(platform::Settings settings, std::filesystem::path dataDir,
                 NetworkReachability::RouteProbe hasRoute = NetworkReachability::HasNetworkRoute,
                 const BundledRun& run = {});
    ~GameServices() override;
    // Stops the bundled services; the game's HTTP client is replaced by the
    // engine's idle one first, so that its kept-alive connections close and the
    // server need not wait out their idle time.
    void OnDestroy() override;

    // Makes the persistent services object in the engine's world (before the
    // first scene), starting the bundled services if the settings need them.
    static GameServices& Install(platform::Engine& engine, platform::Settings settings,
                                 const std::filesystem::path& dataDir, const BundledRun& run = {});
    // The settings of the installed services; empty addresses while none are.
    static const platform::Settings& Config();
    // True when the game has no way to its services (see NetworkReachability);
    // never while no services are installed.
    static bool NotReachable();

    const platform::Settings& Settings() const { return settings_; }
    // The bundled server's port; 0 when the settings name every service.
    int BundledPort() const;

  private:
    // Starts the bundled services when `settings` need them and fills them in;
    // null when they are not needed or did not start.
    static std::unique_ptr<services::StandInServer> StartBundled(
        platform::Settings& settings, const std::filesystem::path& dataDir, const BundledRun& run);

    std::unique_ptr<services::StandInServer> bundled_;
    platform::Settings settings_;
    NetworkReachability reachability_;
    GameServices* previous_ = nullptr;
};

}  // namespace dravel::online
