// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "scenes/Game.h"

#include <chrono>
#include <ctime>
#include <memory>

#include "data/G2U.h"
#include "field/Templates.h"
#include "market/Templates.h"
#include "online/GameServices.h"
#include "online/Templates.h"
#include "platform/ads/AdServices.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundMixerPlayer.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/io/AssetFolder.h"
#include "platform/io/Localization.h"
#include "platform/io/Log.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/Settings.h"
#include "platform/net/CurlHttpTransport.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/system/DesktopApps.h"
#include "platform/system/SystemServices.h"
#include "platform/time/Clock.h"
#include "scenes/SceneNames.h"
#include "shop/Templates.h"
#include "ui/Templates.h"

namespace dravel::scenes {
namespace {

// Noon of the machine's current day, where a headless run's clock starts.
std::chrono::system_clock::time_point NoonToday() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = 12;
    local.tm_min = 0;
    local.tm_sec = 0;
    // -1 lets mktime work out whether daylight saving holds at noon. The flag taken from the
    // present moment could be an hour off on a day when the clocks change.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// A headless run repeats with its seed: its date and time follow the frames,
// and the bundled market walks from the same seed on that clock.
online::GameServices::BundledRun RepeatableRun(platform::Engine& engine,
                                               const GameOptions& options) {
    // An ordinary run leaves the engine's clock alone and passes on a default BundledRun.
    if (!options.headless) return {};
    platform::Clock& clock = engine.GetClock();
    clock.StepWallClockFrom(NoonToday());
    // The function holds the clock by reference, so the engine has to outlive whatever keeps this
    // run.
    return {options.seed, [&clock] { return clock.Now(); }};
}

// Where the desktop opens store links, its description and its installed apps.
void SetUpSystem(platform::Engine& engine, const platform::Settings& settings) {
    platform::SystemServices& system = engine.System();
    system.SetStoreAddress(settings.storeAddress);
    system.Device() = platform::DeviceInfo::FromHost();
    // FromEnvironment runs once, here. The probe owns the result and answers each later query from
    // it.
    system.Packages().SetProbe([apps = platform::DesktopApps::FromEnvironment()](
                                   std::string_view package) { return apps.IsInstalled(package); });
}

void SetUpServices(platform::Engine& engine, const GameOptions& options) {
    engine.SetPrefs(std::make_unique<platform::PreferenceStore>(options.dataDir));
    platform::Settings settings = platform::Settings::Load(options.settingsFile);
    auto texts =
        std::make_unique<platform::Localization>(platform::Localization::Choose(settings.language));
    // The texts are loaded before the next line hands them over, which leaves `texts` null.
    texts->LoadFile(platform::Localization::DefaultFile());
    engine.SetLocalization(std::move(texts));
    // Headless runs are for tests and automation: they stay silent.
    if (!options.headless) {
        engine.SetSound(
            std::make_unique<platform::SoundMixerPlayer>(platform::SoundBank::FromAssets()));
    }
    // Follows SetSound so that the volume reaches the new player. Headless runs come here too,
    // without having set one, so engine.Sound() has to work in that case as well.
    engine.Sound().SetVolume(settings.soundVolume);
    SetUpSystem(engine, settings);
    engine.SetHttpTransport(std::make_unique<platform::CurlHttpTransport>());
    platform::ads::AdServices::Install(engine, settings);
    // Moves `settings` away, so each step that reads them must come before this one. For a
    // headless run, RepeatableRun also switches the engine's clock to stepping from noon.
    online::GameServices::Install(engine, std::move(settings), options.dataDir,
                                  RepeatableRun(engine, options));
    // Only leaves a log line; set-up still succeeds without physics.
    if (platform::PhysicsWorld::Find(engine) == nullptr) {
        platform::Log::Write("No physics world: characters stand still and never reach a rock");
    }
}

}  // namespace

void RegisterContent(platform::Engine& engine) {
    platform::Templates& templates = engine.GetTemplates();
    ui::RegisterUiTemplates(templates);
    field::RegisterFieldTemplates(templates);
    market::RegisterMarketTemplates(templates);
    shop::RegisterShopTemplates(templates);
    online::RegisterOnlineTemplates(templates);
    platform::Scenes& scenes = engine.GetScenes();
    // Hands over the builder functions without calling them. The main scene instantiates templates
    // by name while it is built, so the templates above must be registered before a scene is
    // loaded.
    scenes.Register(kLogoScene, BuildLogoScene);
    scenes.Register(kMainScene, BuildMainScene);
    scenes.Register(kResetScene, BuildResetScene);
}

bool RegisterGame(platform::Engine& engine, const GameOptions& options) {
    // Comes first so that a failed load returns before the engine has been given any service,
    // template or scene.
    if (!data::G2U::Load(platform::AssetFolder::Path())) return false;
    SetUpServices(engine, options);
    RegisterContent(engine);
    return true;
}

// The name has to be one that RegisterContent registers. The logo scene then leads on to the main
// scene by itself.
std::string FirstScene() { return kLogoScene; }

}  // namespace dravel::scenes
