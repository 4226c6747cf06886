// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A headless engine with what the market, online and UI behaviours need: a
// preference store in a scratch folder, a small English term table, the
// shipped designer tables, fixed service addresses answered by the fake HTTP
// transport, the templates of the three folders and a main UI root.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/G2U.h"
#include "data/MainSceneLink.h"
#include "data/UserMgr.h"
#include "market/Templates.h"
#include "online/GameServices.h"
#include "online/SystemAlertUI.h"
#include "online/Templates.h"
#include "platform/audio/SoundNullPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/io/Localization.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/ScratchDir.h"
#include "platform/io/Settings.h"
#include "platform/net/FakeHttpTransport.h"
#include "platform/scene/GameObject.h"
#include "ui/AlertUI.h"
#include "ui/Templates.h"

namespace dravel::test {

inline constexpr const char* kTestTerms =
    "term,ko,en\n"
    "Nick_01,{0}님,From {0}\n"
    "SystemAlert_01,{0} 보상,Reward: {0}\n"
    "Crystal_01,크리스탈 {0}개,{0} crystals\n"
    "Str_Err_01,금지 문자,Forbidden character\n"
    "Str_Err_02,너무 짧음,Too short\n"
    "Str_Err_03,너무 김,Too long\n"
    "SetNick_Err_01,{0} (2~14),{0} (2 to 14 letters)\n"
    "StageName_ETH,이더리움 동굴,Ether Cave\n"
    "GameSave_01,저장됨,Saved\n"
    "UseCoupon_01,쿠폰 사용,Coupon used\n"
    "UseCoupon_02,쓸 수 없는 쿠폰,Unusable coupon\n"
    "UseCoupon_03,이미 쓴 쿠폰,Used already\n"
    "Wait_01,기다려주세요,Wait\n"
    "FreeBoard_Err_01,연속 금지,Not twice in a row\n"
    "FreeBoard_Err_02,올리지 못함,Post failed\n"
    "Toc_Alert_01,설치 보상,Install reward\n"
    "Toc_Alert_02,설치 안 됨,Not installed\n";

class GameFixture : public ::testing::Test {
  protected:
    static constexpr const char* kGameServer = "http://game.test/Dravel/";
    static constexpr const char* kMarket = "http://market.test/";
    static constexpr const char* kRates = "http://rates.test/";

    GameFixture() {
        engine.SetPrefs(std::make_unique<platform::PreferenceStore>(dir.Path()));
        auto terms = std::make_unique<platform::Localization>(platform::Language::English);
        terms->LoadText(kTestTerms, "test terms");
        engine.SetLocalization(std::move(terms));
        data::G2U::Load(DRAVEL_ASSET_DIR);
        platform::Templates& templates = engine.GetTemplates();
        market::RegisterMarketTemplates(templates);
        online::RegisterOnlineTemplates(templates);
        ui::RegisterUiTemplates(templates);
        online::SystemAlertUI::_ID = 0;
        platform::GameObject& root = engine.GetWorld().CreateObject("UI Root");
        mainUI = &engine.GetWorld().CreateObject("MainUI", &root);
        data::MainSceneLink::mainUI = mainUI;
        engine.SetUrlHandler([this](const std::string& url) { opened.push_back(url); });
    }
    ~GameFixture() override { data::MainSceneLink::ClearField(); }

    // Every service named, so nothing bundled starts.
    static platform::Settings FakeServices() {
        platform::Settings settings;
        settings.gameServerUrl = kGameServer;
        settings.leaderboardUrl = "http://lb.test";
        settings.couponUrl = "http://coupon.test";
        settings.offerUrl = "http://offers.test";
        settings.marketUrl = kMarket;
        settings.exchangeRateUrl = kRates;
        return settings;
    }
    void InstallServices(platform::Settings settings = FakeServices()) {
        online::GameServices::Install(engine, std::move(settings), dir.Path());
    }

    // A live profile; with a nickname it is an established one.
    data::UserMgr& MakeProfile(std::optional<std::string> nick = "Miner") {
        auto& user = engine.GetWorld().CreateObject("UserMgr").AddComponent<data::UserMgr>();
        user._Nick = std::move(nick);
        return user;
    }

    platform::FakeHttpTransport& http() {
        return static_cast<platform::FakeHttpTransport&>(engine.Transport());
    }
    platform::SoundNullPlayer& sound() {
        return static_cast<platform::SoundNullPlayer&>(engine.Sound());
    }
    // Steps frames until `done` holds; false after `limit` frames.
    bool StepUntil(const std::function<bool()>& done, int limit = 450) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine.Step();
        }
        return done();
    }
    // The newest alert box under the main UI, if any.
    const ui::AlertUI* LastAlert() const {
        const ui::AlertUI* last = nullptr;
        for (platform::GameObject* child : mainUI->Children()) {
            if (child->Name() == "AlertUI(Clone)") last = child->GetComponent<ui::AlertUI>();
        }
        return last;
    }
    std::string LastAlertText() const {
        const ui::AlertUI* alert = LastAlert();
        return alert != nullptr && alert->_Text ? alert->_Text->Text() : std::string();
    }
    size_t SentTo(const std::string& url) {
        size_t count = 0;
        for (const auto& sent : http().Sent()) {
            if (sent.url == url) ++count;
        }
        return count;
    }

    ScratchDir dir;
    platform::Engine engine{7};
    platform::GameObject* mainUI = nullptr;
    // Every URL the game asked the system to open, oldest first.
    std::vector<std::string> opened;
};

}  // namespace dravel::test
