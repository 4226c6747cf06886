// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The loaded field with the exchange screens at hand: opening them as their
// buttons do, pressing their buttons, moving their sliders, reading labels,
// setting prices, and reading the alerts and the broadcast system alerts.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "field/FieldFixture.h"
#include "market/CoinExchangeUI.h"
#include "market/CrystalExchangeUI.h"
#include "market/ExchangeUI.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace dravel::market::testing {

class ExchangeTest : public field::testing::FieldTest {
  protected:
    ExchangeTest() { ExchangeUI::_InfoType.clear(); }
    ~ExchangeTest() override { ExchangeUI::_InfoType.clear(); }

    // The field with no sell charge unless a test sets one, every coin at
    // `price`, and a quiet brain, so that only the test trades and mines.
    void Open(double price = 1000.0) {
        LoadField();
        QuietBrain();
        Profile()._SellCharge = 0.0f;
        SetPrice(price);
    }
    void SetPrice(double price) {
        for (const data::MyCoinType coin : {data::MyCoinType::BTC, data::MyCoinType::ETH,
                                            data::MyCoinType::ETC, data::MyCoinType::XRP})
            Mgr()._CoinExchangeRate.Holding(coin) = price;
    }

    platform::GameObject* Screen(std::string_view path) {
        return Mgr()._MainUI->Find(platform::Templates::InstanceName(path));
    }
    // Clicks the button at `path` below the screen, as a tap would.
    void Press(platform::GameObject& screen, std::string_view path) {
        platform::GameObject* button = screen.Find(path);
        ASSERT_NE(button, nullptr) << path;
        button->GetComponent<platform::Button>()->OnClick({});
    }
    std::string Text(platform::GameObject& screen, std::string_view path) {
        const platform::GameObject* go = screen.Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go != nullptr ? go->GetComponent<platform::Label>()->Text() : "";
    }
    glm::vec4 Color(platform::GameObject& screen, std::string_view path) {
        return screen.Find(path)->GetComponent<platform::Label>()->Color();
    }
    // Moves the screen's slider as a drag would.
    void Slide(platform::GameObject& screen, float value) {
        screen.Find("UI/Slider")->GetComponent<platform::Slider>()->Move(value);
    }

    CoinExchangeUI& OpenCoinExchange(data::MyExchangeMode mode,
                                     data::MyCoinType coin = data::MyCoinType::BTC) {
        platform::GameObject* screen = data::SimpleScript::MakeObjectWithParent(
            "UI/ExchangeUI/CoinExchangeUI", Mgr()._MainUI.Get());
        auto& ui = *screen->GetComponent<CoinExchangeUI>();
        ui.SetExchangeUI(mode, coin);
        engine.Step();
        return ui;
    }
    CrystalExchangeUI& OpenCrystalExchange(data::MyExchangeMode mode, double rate) {
        platform::GameObject* screen = data::SimpleScript::MakeObjectWithParent(
            "UI/ExchangeUI/CrystalExchangeUI", Mgr()._MainUI.Get());
        auto& ui = *screen->GetComponent<CrystalExchangeUI>();
        ui.SetExchangeType(mode, rate);
        engine.Step();
        return ui;
    }
    // Moves the slider, presses Done and steps the frame that follows.
    void Trade(ExchangeScreen& screen, float slider) {
        platform::GameObject& go = screen.gameObject();
        Slide(go, slider);
        Press(go, "UI/Done");
        engine.Step();
    }

    // The alert texts shown, oldest first, and the red ones among them.
    std::vector<std::string> Alerts(bool redOnly = false) {
        std::vector<std::string> texts;
        for (platform::GameObject* alert : Mgr()._MainUI->Children()) {
            if (alert->Name() != platform::Templates::InstanceName("UI/AlertUI")) continue;
            if (redOnly && !alert->Find("Panel/UI/RedUI")->ActiveSelf()) continue;
            texts.push_back(alert->Find("Panel/UI/Text")->GetComponent<platform::Label>()->Text());
        }
        return texts;
    }
    // The last system alert document posted to the game web server.
    std::string LastBroadcast() {
        for (auto it = Http().Sent().rbegin(); it != Http().Sent().rend(); ++it) {
            if (it->method != "POST" || it->form.size() != 2) continue;
            if (it->form[0].second.starts_with("TXT/SystemAlert_")) return it->form[1].second;
        }
        return "";
    }
    std::string Stored() { return engine.Prefs().GetString(data::UserMgr::kUserDataKey); }
};

}  // namespace dravel::market::testing
