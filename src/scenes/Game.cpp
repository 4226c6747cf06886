// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "scenes/Game.h"

#include <memory>

#include "field/Templates.h"
#include "market/Templates.h"
#include "online/GameServices.h"
#include "online/Templates.h"
#include "platform/CurlHttpTransport.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PhysicsWorld.h"
#include "platform/PreferenceStore.h"
#include "platform/Settings.h"
#include "platform/SoundBank.h"
#include "platform/SoundMixerPlayer.h"
#include "platform/SoundPlayer.h"
#include "scenes/SceneNames.h"
#include "shop/Templates.h"
#include "ui/Templates.h"

namespace dravel::scenes {
namespace {

void SetUpServices(platform::Engine& engine, const GameOptions& options) {
    engine.SetPrefs(std::make_unique<platform::PreferenceStore>(options.dataDir));
    platform::Settings settings = platform::Settings::Load(options.settingsFile);
    auto texts =
        std::make_unique<platform::Localization>(platform::Localization::Choose(settings.language));
    texts->LoadFile(platform::Localization::DefaultFile());
    engine.SetLocalization(std::move(texts));
    // Headless runs are for tests and automation: they stay silent.
    if (!options.headless) {
        engine.SetSound(
            std::make_unique<platform::SoundMixerPlayer>(platform::SoundBank::FromAssets()));
    }
    engine.Sound().SetVolume(settings.soundVolume);
    engine.SetHttpTransport(std::make_unique<platform::CurlHttpTransport>());
    online::GameServices::Install(engine, std::move(settings), options.dataDir);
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
    scenes.Register(kLogoScene, BuildLogoScene);
    scenes.Register(kMainScene, BuildMainScene);
    scenes.Register(kResetScene, BuildResetScene);
}

void RegisterGame(platform::Engine& engine, const GameOptions& options) {
    SetUpServices(engine, options);
    RegisterContent(engine);
}

std::string FirstScene() { return kLogoScene; }

}  // namespace dravel::scenes
