// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The field scene loaded for a benchmark: a stored profile with a nickname,
// the game's services answered by a fake transport at once, and "MainScene"
// stepped until its loading cover is gone. A first run has no stored profile:
// "MainScene" is stepped until the nickname screen is up over the cover.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "data/G2U.h"
#include "data/MainSceneLink.h"
#include "data/SaveUserData.h"
#include "data/UserMgr.h"
#include "field/MainSceneMgr.h"
#include "online/GameServices.h"
#include "platform/engine/Engine.h"
#include "platform/io/JsonWriter.h"
#include "platform/io/Localization.h"
#include "platform/io/Log.h"
#include "platform/io/PreferenceStore.h"
#include "platform/net/FakeHttpTransport.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/Game.h"

namespace dravel::bench {

// Brings up a whole game in its constructor and leaves it, loaded, in the public engine for the
// caller to step or draw. Preferences, texts and content are registered first, then the services,
// the optional profile and the canned replies, so that all of them are in place when MainScene
// loads. The server addresses in the settings and the reply addresses grow from the same base, so
// a change to one needs the other. Teardown clears the field link while the engine still exists.
class LoadedField {
    static constexpr const char* kServer = "http://127.0.0.1:9/";
    // Ends in a slash, so paths are appended without a leading one.
    std::filesystem::path dir_;

  public:
    // Declared before physics, which is constructed from it and so is also destroyed first.
    platform::Engine engine;
    platform::PhysicsWorld physics;

    // Played stores a profile before the load; FirstRun leaves it out and returns with the
    // nickname screen open.
    enum class Start { Played, FirstRun };

    // The process id in the folder name keeps benchmarks running at the same time apart: folder
    // "x" in process 4242 gives "x-4242".
    LoadedField(std::uint64_t seed, const std::string& folder, Start start = Start::Played)
        : dir_(std::filesystem::temp_directory_path() /
               (folder + "-" + std::to_string(::getpid()))),
          engine(seed),
          physics(engine) {
        platform::Log::SetQuiet(true);
        // This static pointer outlives any one LoadedField, so it is reset before a further one is
        // built in the same process.
        data::UserMgr::Singleton = nullptr;
        std::filesystem::create_directories(dir_);
        engine.SetPrefs(std::make_unique<platform::PreferenceStore>(dir_));
        auto texts = std::make_unique<platform::Localization>(platform::Language::English);
        texts->LoadFile(platform::Localization::DefaultFile());
        engine.SetLocalization(std::move(texts));
        data::G2U::Load(DRAVEL_ASSET_DIR);
        scenes::RegisterContent(engine);
        InstallServices();
        if (start == Start::Played) StoreProfile();
        Serve();
        engine.LoadSceneNow("MainScene");
        if (start == Start::FirstRun) {
            while (!engine.GetWorld().FindPath("UI Root/MainUI/SetNickUI(Clone)")) engine.Step();
        } else {
            while (field::MainSceneMgr::Singleton->_LoadingUI) engine.Step();
        }
    }
    ~LoadedField() {
        // Runs before the members are destroyed, so engine and physics are still alive here.
        data::MainSceneLink::ClearField();
        std::filesystem::remove_all(dir_);
    }
    LoadedField(const LoadedField&) = delete;
    LoadedField& operator=(const LoadedField&) = delete;

  private:
    void InstallServices() {
        platform::Settings settings;
        settings.gameServerUrl = std::string(kServer) + "Dravel/";
        settings.marketUrl = std::string(kServer) + "coins/";
        settings.exchangeRateUrl = std::string(kServer) + "rates/";
        settings.leaderboardUrl = settings.couponUrl = settings.offerUrl = kServer;
        platform::GameObject& go = engine.GetWorld().CreateObject("GameServices");
        // The object is made before MainScene is loaded and has to survive that load.
        go.DontDestroyOnLoad();
        go.AddComponent<online::GameServices>(settings, dir_, [] { return true; });
    }

    void StoreProfile() {
        data::SaveUserData stored;
        stored._TocID = "bench";
        // The same day of the month as in the date that Serve() answers with.
        stored._ToDay = "23";
        stored._Nick = "Miner";
        stored._PickaxeDataList = {{"Pickaxe_01", 0, -1}};
        stored._CharDataList = {{"Char_01", 0, {}}};
        engine.Prefs().SetString(data::UserMgr::kUserDataKey, platform::ToJson(stored));
    }

    void Serve() {
        // The cast is unchecked: it relies on an engine built from a seed alone holding the fake
        // transport.
        auto& http = static_cast<platform::FakeHttpTransport&>(engine.Transport());
        const std::string game = std::string(kServer) + "Dravel/";
        http.SetReply(game + "get_php.php", "12/23/2026 10:00:00");
        http.SetReply(std::string(kServer) + "rates/krw/",
                      "<p><b>= </b></p><p><b>1200 KRW</b></p>");
        for (const char* coin : {"btc", "eth", "etc", "xrp"}) {
            http.SetReply(std::string(kServer) + "coins/market/" + coin + "-krw",
                          "<div class=\"price\">-</div><div class=\"price\">13,200,000</div>"
                          "<span class=\"pct\">-</span><span class=\"pct\">+1.00%</span>");
        }
        http.SetReply(game + "TXT/AnotherUserData.txt", "");
        http.SetReply(game + "set_text.php", "");
        http.SetReply(game + "TXT/SystemAlert_krw.txt", "");
    }
};

}  // namespace dravel::bench
