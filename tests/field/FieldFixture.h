// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The real field scene, headless: an engine with a physics world, a
// preference store in a scratch folder, the shipped tables and English
// texts, outside services on the loopback address answered by the fake
// transport, and the game's templates and scenes. Tests store a profile,
// choose the replies, load "MainScene" and step frames.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/G2U.h"
#include "data/MainSceneLink.h"
#include "data/MyServerUserData.h"
#include "data/SaveUserData.h"
#include "data/UserMgr.h"
#include "field/MainSceneMgr.h"
#include "field/Player.h"
#include "field/PlayerMgr.h"
#include "field/Stone.h"
#include "field/StoneMgr.h"
#include "online/GameServices.h"
#include "platform/ads/AdServices.h"
#include "platform/audio/SoundNullPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/io/JsonWriter.h"
#include "platform/io/Localization.h"
#include "platform/io/Log.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/ScratchDir.h"
#include "platform/net/FakeHttpTransport.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Widget.h"
#include "scenes/Game.h"

namespace dravel::field::testing {

inline constexpr const char* kGameUrl = "http://127.0.0.1:9/Dravel/";
inline constexpr const char* kMarketUrl = "http://127.0.0.1:9/coins/";
inline constexpr const char* kRateUrl = "http://127.0.0.1:9/rates/";
inline constexpr const char* kNick = "Miner";
// The leaderboard's requests: <kBoardUrl>/lb/<code>/...
inline constexpr const char* kBoardUrl = "http://127.0.0.1:9/board";
inline constexpr const char* kBoardPrivate = "private-code";
inline constexpr const char* kBoardPublic = "public-code";

// A market page that quotes `price`.
inline std::string MarketPage(const std::string& price) {
    return "<div class=\"price\">-</div><div class=\"price\">" + price +
           "</div><span class=\"pct\">-</span><span class=\"pct\">+1.00%</span>";
}

// A widget's rectangle in UI units; screens are laid out in them.
inline platform::RenderRect UiRect(const platform::GameObject& object) {
    const glm::vec3 at = object.GetTransform().Position();
    const auto* widget = object.GetComponent<platform::Widget>();
    const glm::vec2 size = widget != nullptr ? widget->Size() : glm::vec2(0.0f);
    return {at.x - size.x / 2.0f, at.y - size.y / 2.0f, size.x, size.y};
}

struct ProfileSpec {
    std::string nick = kNick;
    std::vector<data::MyPickaxeData::Decryption> pickaxes{{"Pickaxe_01", 0, -1}};
    std::int32_t currentPickaxe = 0;
    data::MyCoinType stage = data::MyCoinType::BTC;
    std::vector<data::MyCharData::Decryption> chars{
        {"Char_01", 0, {data::MyBuffType::MiningSpeedUp, 0}}};
    std::int32_t currentChar = 0;
    std::string crystals = "1234";
};

// A profile whose character has ten minutes of a buff, so the buff icon shows.
inline const ProfileSpec kBuffed{.chars = {{"Char_01", 0, {data::MyBuffType::MiningSpeedUp, 600}}}};

class FieldTest : public ::testing::Test {
  protected:
    FieldTest() {
        ResetShared();
        engine.SetPrefs(std::make_unique<platform::PreferenceStore>(dir.Path()));
        auto texts = std::make_unique<platform::Localization>(platform::Language::English);
        texts->LoadFile(platform::Localization::DefaultFile());
        engine.SetLocalization(std::move(texts));
        data::G2U::Load(DRAVEL_ASSET_DIR);
        scenes::RegisterContent(engine);
        platform::Log::SetQuiet(true);
    }
    ~FieldTest() override {
        platform::Log::SetQuiet(false);
        ResetShared();
    }

    // Singletons of an earlier test's engine; that engine is gone.
    static void ResetShared() {
        data::UserMgr::Singleton = nullptr;
        data::MainSceneLink::ClearField();
        data::MainSceneLink::currentBuff = nullptr;
    }

    platform::FakeHttpTransport& Http() {
        return static_cast<platform::FakeHttpTransport&>(engine.Transport());
    }
    platform::SoundNullPlayer& Sounds() {
        return static_cast<platform::SoundNullPlayer&>(engine.Sound());
    }

    // Outside services on the loopback address, so the network always counts
    // as reachable unless a test says otherwise.
    void InstallServices(
        std::string gameUrl = kGameUrl, std::function<bool()> hasRoute = [] { return true; }) {
        platform::Settings settings;
        settings.gameServerUrl = std::move(gameUrl);
        settings.marketUrl = kMarketUrl;
        settings.exchangeRateUrl = kRateUrl;
        settings.leaderboardUrl = kBoardUrl;
        settings.leaderboardPrivateCode = kBoardPrivate;
        settings.leaderboardPublicCode = kBoardPublic;
        settings.couponUrl = "http://127.0.0.1:9/coupon";
        settings.offerUrl = "http://127.0.0.1:9/offers";
        platform::ads::AdServices::Install(engine, settings);
        platform::GameObject& go = engine.GetWorld().CreateObject("GameServices");
        go.DontDestroyOnLoad();
        go.AddComponent<online::GameServices>(std::move(settings), dir.Path(), std::move(hasRoute));
    }

    void StoreProfile(const ProfileSpec& spec = {}) {
        data::SaveUserData stored;
        stored._TocID = "test-device";
        stored._ToDay = "23";
        stored._Nick = spec.nick.empty() ? std::nullopt : std::optional<std::string>(spec.nick);
        stored._Crystal = spec.crystals;
        stored._PickaxeDataList = spec.pickaxes;
        stored._CurrentPickaxeIndex = spec.currentPickaxe;
        stored._CharDataList = spec.chars;
        stored._CurrentCharIndex = spec.currentChar;
        stored._StageCoinType = spec.stage;
        engine.Prefs().SetString(data::UserMgr::kUserDataKey, platform::ToJson(stored));
    }

    void StoreRoster(const data::MyAnotherPlayerDataList& roster) {
        engine.Prefs().SetString(PlayerMgr::kRosterKey, platform::ToJson(roster));
    }

    // Replies for every request the field makes: the server day (the stored
    // profile's day), a dollar at 1,200 won (6,600 money per crystal), every
    // coin at `price`, the given roster, no system alert.
    void ServeAll(const std::string& price = "13,200,000", const std::string& roster = "") {
        Http().SetReply(std::string(kGameUrl) + "get_php.php", "12/23/2026 10:00:00");
        Http().SetReply(std::string(kRateUrl) + "krw/", "<p><b>= </b></p><p><b>1200 KRW</b></p>");
        for (const char* coin : {"btc", "eth", "etc", "xrp"}) {
            Http().SetReply(std::string(kMarketUrl) + "market/" + coin + "-krw", MarketPage(price));
        }
        Http().SetReply(std::string(kGameUrl) + "TXT/AnotherUserData.txt", roster);
        Http().SetReply(std::string(kGameUrl) + "set_text.php", "");
        Http().SetReply(std::string(kGameUrl) + "TXT/SystemAlert_krw.txt", "");
    }

    void StartField() { engine.LoadSceneNow("MainScene"); }

    // Steps frames until `done` holds; false if it does not within `seconds`.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const auto frames = static_cast<int>(seconds / platform::Engine::kFrameDelta) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine.Step();
        }
        return done();
    }

    bool Loaded() { return !Mgr()._LoadingUI; }

    // A stored profile, every reply, the field loaded with the own character.
    void LoadField(const ProfileSpec& spec = {}) {
        InstallServices();
        StoreProfile(spec);
        ServeAll();
        StartField();
        ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5.0));
    }

    MainSceneMgr& Mgr() { return *MainSceneMgr::Singleton; }
    StoneMgr& Stones() { return *StoneMgr::Singleton; }
    PlayerMgr& Players() { return *PlayerMgr::Singleton; }
    data::UserMgr& Profile() { return *data::UserMgr::Singleton; }
    Player& Me() { return *Mgr()._MyUnit.Get(); }

    // What of the field's own screen nothing over it may cover: the price
    // board, the ranking, the buff icon and the round menu buttons.
    std::vector<const platform::GameObject*> HudParts() {
        platform::World& world = engine.GetWorld();
        std::vector<const platform::GameObject*> parts{
            world.FindPath("UI Root/CoinPriceBoard/Back"),
            world.FindPath("UI Root/LeaderBoardUI/Back")};
        if (const platform::GameObject* buffs = world.FindPath("UI Root/BuffMgr")) {
            for (const auto* icon : buffs->GetComponentsInChildren<platform::Widget>())
                parts.push_back(&icon->gameObject());
        }
        for (const platform::GameObject* child : world.FindByName("UI Root")->Children()) {
            if (child->Name().ends_with("Btn") && child->GetComponent<platform::Widget>())
                parts.push_back(child);
        }
        return parts;
    }

    // Stops the rock manager's timed batches, so that a test counts rocks alone.
    void HoldRockSpawning() {
        Stones().StopRoutine("AutoMakeStone");
        Stones().StopRoutine("CheckNoStone");
    }

    // Switches the own character's brain off, so that only the test walks
    // and mines it.
    void QuietBrain() {
        if (platform::GameObject* brain = Me()._AI.Get()) brain->SetActive(false);
    }

    // Leaves one rock on the field, puts the own character onto it and steps
    // until the rock gives it as the target.
    Stone& StandAtRock() {
        QuietBrain();
        HoldRockSpawning();
        while (Stones()._CurrentStoneList.size() > 1) {
            Stones()._CurrentStoneList.back()->GetComponent<Stone>()->Die();
        }
        Player& me = Me();
        const platform::GameObject* rock = Stones()._CurrentStoneList.front().Get();
        me.transform().SetPosition(rock->GetTransform().Position());
        RunUntil([&] { return static_cast<bool>(me._Target); }, 0.2);
        return *me._Target.Get();
    }

    // Moves the own character four units aside from where it stands, out of reach.
    void StepAside() {
        const glm::vec3 here = Me().transform().Position();
        Me().transform().SetPosition(here + glm::vec3(here.x > 0.0f ? -4.0f : 4.0f, 0.0f, 0.0f));
    }

    test::ScratchDir dir;
    platform::Engine engine{5};
    platform::PhysicsWorld physics{engine};
    platform::LogCapture log;
};

}  // namespace dravel::field::testing
