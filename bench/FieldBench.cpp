// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// One frame of the field scene at full population: the table's most rocks
// (10) and characters (6, the own one included), every character mining
// with its brain running, with and without drawing into a null renderer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/G2U.h"
#include "data/MainSceneLink.h"
#include "data/SaveUserData.h"
#include "data/UserMgr.h"
#include "field/AI.h"
#include "field/MainSceneMgr.h"
#include "field/Player.h"
#include "field/PlayerMgr.h"
#include "field/Stone.h"
#include "field/StoneMgr.h"
#include "online/GameServices.h"
#include "platform/Engine.h"
#include "platform/FakeHttpTransport.h"
#include "platform/JsonWriter.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/NullRenderer.h"
#include "platform/PhysicsWorld.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneRenderer.h"
#include "scenes/Game.h"

namespace dravel {
namespace {

constexpr const char* kServer = "http://127.0.0.1:9/";
constexpr int kMostCharacters = 6;
constexpr int kMostRocks = 10;

struct FullField {
    std::filesystem::path dir;
    platform::Engine engine{3};
    platform::PhysicsWorld physics{engine};

    FullField()
        : dir(std::filesystem::temp_directory_path() /
              ("dravel-bench-" + std::to_string(::getpid()))) {
        platform::Log::SetQuiet(true);
        data::UserMgr::Singleton = nullptr;
        std::filesystem::create_directories(dir);
        engine.SetPrefs(std::make_unique<platform::PreferenceStore>(dir));
        auto texts = std::make_unique<platform::Localization>(platform::Language::English);
        texts->LoadFile(platform::Localization::DefaultFile());
        engine.SetLocalization(std::move(texts));
        data::G2U::Load(DRAVEL_ASSET_DIR);
        scenes::RegisterContent(engine);
        InstallServices();
        StoreProfile();
        Serve();
        engine.LoadSceneNow("MainScene");
        while (field::MainSceneMgr::Singleton->_LoadingUI) engine.Step();
        Populate();
    }
    ~FullField() {
        data::MainSceneLink::ClearField();
        std::filesystem::remove_all(dir);
    }

    void InstallServices() {
        platform::Settings settings;
        settings.gameServerUrl = std::string(kServer) + "Dravel/";
        settings.marketUrl = std::string(kServer) + "coins/";
        settings.exchangeRateUrl = std::string(kServer) + "rates/";
        settings.leaderboardUrl = settings.couponUrl = settings.offerUrl = kServer;
        platform::GameObject& go = engine.GetWorld().CreateObject("GameServices");
        go.DontDestroyOnLoad();
        go.AddComponent<online::GameServices>(settings, dir, [] { return true; });
    }

    void StoreProfile() {
        data::SaveUserData stored;
        stored._TocID = "bench";
        stored._ToDay = "23";
        stored._Nick = "Miner";
        stored._PickaxeDataList = {{"Pickaxe_01", 0, -1}};
        stored._CharDataList = {{"Char_01", 0, {}}};
        engine.Prefs().SetString(data::UserMgr::kUserDataKey, platform::ToJson(stored));
    }

    void Serve() {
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

    // Fills the field and sets every character mining a rock that never breaks.
    void Populate() {
        field::StoneMgr& stones = *field::StoneMgr::Singleton;
        field::PlayerMgr& players = *field::PlayerMgr::Singleton;
        stones._MaxStoneCount = kMostRocks;
        players._MaxUserCount = kMostCharacters;
        while (stones._CurrentStoneList.size() < kMostRocks) stones.MakeStone(1, true, false);
        for (int i = 0; players._CurrentPlayerList.size() < kMostCharacters; ++i) {
            players.MakeAnotherUser(
                {"Bot" + std::to_string(i), "Char_0" + std::to_string(2 + i % 8)});
        }
        for (size_t i = 0; i < players._CurrentPlayerList.size(); ++i) {
            field::Player& character = *players._CurrentPlayerList[i].Get();
            platform::GameObject& rock = *stones._CurrentStoneList[i].Get();
            rock.GetComponent<field::Stone>()->_MaxHP = 1000000;
            rock.GetComponent<field::Stone>()->_HP = 1000000;
            character.transform().SetPosition(rock.GetTransform().Position());
        }
        engine.RunFrames(3);
        for (const auto& ref : players._CurrentPlayerList) {
            ref->StartMining();
            // Bots stay for the whole measurement instead of leaving after a minute.
            if (field::AI* brain = ref->_AI->GetComponent<field::AI>()) brain->StopRoutine("AutoHide");
        }
        engine.RunFrames(45);
    }
};

void BM_FieldFrame(benchmark::State& state) {
    FullField field;
    for (auto _ : state) field.engine.Step();
    const field::PlayerMgr& players = *field::PlayerMgr::Singleton;
    double mining = 0.0;
    for (const auto& ref : players._CurrentPlayerList) mining += ref->_State == data::MyPlayerState::Mining;
    state.counters["characters"] = static_cast<double>(players._CurrentPlayerList.size());
    state.counters["mining"] = mining;
    state.counters["rocks"] = static_cast<double>(field::StoneMgr::Singleton->_CurrentStoneList.size());
    state.counters["objects"] = static_cast<double>(field.engine.GetWorld().ObjectCount());
}
BENCHMARK(BM_FieldFrame)->Unit(benchmark::kMicrosecond);

void BM_FieldFrameDrawn(benchmark::State& state) {
    FullField field;
    platform::NullRenderer renderer;
    platform::SceneRenderer scene(renderer);
    field.engine.AddHook(scene);
    for (auto _ : state) field.engine.Step();
    field.engine.RemoveHook(scene);
}
BENCHMARK(BM_FieldFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dravel

BENCHMARK_MAIN();
