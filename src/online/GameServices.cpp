// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/GameServices.h"

#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/io/AssetFolder.h"
#include "platform/io/Log.h"
#include "platform/net/FakeHttpTransport.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"
#include "services/StandInServer.h"

namespace dravel::online {
namespace {

// Owns the game's service settings and, when they need it, an in-process server that fills them
// in. Install creates the object; its constructor starts the server, keeps the completed settings
// and registers the instance in gCurrent. The static Config and NotReachable go through that
// pointer and fall back to default settings and false while it is null. An instance remembers the
// one it replaced and puts it back on destruction if it is still the current one.
GameServices* gCurrent = nullptr;

}  // namespace

// The member order matters: bundled_ is declared first, so StartBundled can fill in `settings`
// before it is moved from, and reachability_ is built from the finished settings_.
GameServices::GameServices(platform::Settings settings, std::filesystem::path dataDir,
                           NetworkReachability::RouteProbe hasRoute, const BundledRun& run)
    : bundled_(StartBundled(settings, dataDir, run)),
      settings_(std::move(settings)),
      reachability_(settings_, std::move(hasRoute)),
      previous_(gCurrent) {
    gCurrent = this;
    platform::Log::Write(settings_.Summary());
}

GameServices::~GameServices() {
    if (gCurrent == this) gCurrent = previous_;
}

void GameServices::OnDestroy() {
    if (!bundled_) return;
    engine().SetHttpTransport(std::make_unique<platform::FakeHttpTransport>());
    bundled_->Stop();
}

std::unique_ptr<services::StandInServer> GameServices::StartBundled(
    platform::Settings& settings, const std::filesystem::path& dataDir, const BundledRun& run) {
    if (!settings.NeedsBundledServices()) return nullptr;
    services::ServerOptions options;
    options.dataDir = dataDir / kBundledDataFolder;
    options.bindAddress = "127.0.0.1";
    // Port 0 lets the system pick a free port, so the number is known only after Start and the
    // base address is built from Port() below.
    options.port = 0;
    options.marketSeed = run.marketSeed;
    options.clock = run.clock;
    // One player: two threads serve the game and leave the cores to it.
    options.threads = 2;
    options.offerIcons = platform::AssetFolder::Path() / "offers";
    auto server = std::make_unique<services::StandInServer>();
    // On failure the settings are left as they came, and the null result makes OnDestroy do
    // nothing.
    if (!server->Start(options)) {
        platform::Log::Write("Bundled services did not start; their addresses stay empty");
        return nullptr;
    }
    const services::ServiceCodes& codes = server->Codes();
    settings.UseBundledServices(platform::BundledServices{
        .baseUrl = "http://127.0.0.1:" + std::to_string(server->Port()),
        .leaderboardPrivateCode = codes.leaderboardPrivateCode,
        .leaderboardPublicCode = codes.leaderboardPublicCode,
        .couponKey = codes.couponKey,
        .offerGameId = codes.offerId,
        .offerPackageId = codes.packageId,
    });
    platform::Log::Write("Bundled services on 127.0.0.1:" + std::to_string(server->Port()));
    return server;
}

GameServices& GameServices::Install(platform::Engine& engine, platform::Settings settings,
                                    const std::filesystem::path& dataDir, const BundledRun& run) {
    platform::GameObject& go = engine.GetWorld().CreateObject(std::string(kObjectName));
    go.DontDestroyOnLoad();
    return go.AddComponent<GameServices>(std::move(settings), dataDir,
                                         NetworkReachability::HasNetworkRoute, run);
}

const platform::Settings& GameServices::Config() {
    // A static object, so the returned reference stays valid with no instance. A reference to an
    // instance's settings must not outlive that instance.
    static const platform::Settings kNone;
    return gCurrent != nullptr ? gCurrent->settings_ : kNone;
}

bool GameServices::NotReachable() {
    if (gCurrent == nullptr) return false;
    return gCurrent->reachability_.NotReachable(
        gCurrent->engine().GetClock().RealtimeSinceStartup());
}

// Also 0 when the server was needed but did not start.
int GameServices::BundledPort() const { return bundled_ ? bundled_->Port() : 0; }

}  // namespace dravel::online
