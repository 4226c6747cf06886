// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "market/ExchangeScreen.h"

#include <array>
#include <cstdio>
#include <string>

#include "data/MyUtil.h"
#include "data/UserMgr.h"
#include "field/MainSceneMgr.h"
#include "market/ExchangeUI.h"
#include "online/LeaderBoardUI.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "ui/ScreenKit.h"

namespace dravel::market {
namespace {

using data::MyUtil;
using ui::ScreenKit;

// Common ground for the trade screens that derive from it. Awake finds the slider and the two
// labels, Open fixes the mode and the sell charge, and slider steps go on to the derived
// ChangeSlider. Each frame Update redraws the charge label from _CurrentCharge, which this code
// only reads. A trade ends in FinishTrade, or in Refuse, which leaves the screen open.
constexpr float kStep = 0.01f;
constexpr glm::vec4 kRed{1.0f, 0.25f, 0.2f, 1.0f};

}  // namespace

void ExchangeScreen::Awake() {
    _Slider = ScreenKit::Find<platform::Slider>(gameObject(), "UI/Slider");
    _ChargeLabel = LabelAt("UI/Charge");
    _ChargeInfoLabel = LabelAt("UI/ChargeInfo");
}

void ExchangeScreen::OnDestroy() {
    // The ranking routine is started on the board, not on this screen, which is being destroyed.
    // Each manager is tested by itself, so a missing board does not stop the profile from being
    // saved.
    if (online::LeaderBoardUI* board = online::LeaderBoardUI::Singleton)
        board->StartRoutine("SetRank", board->SetRank());
    if (data::UserMgr* user = data::UserMgr::Singleton) user->SaveUserData();
}

void ExchangeScreen::TouchCustomSlider(const platform::GameObject& sender) {
    // Any sender not named "Plus" steps down. ChangeSlider runs even when the slider is missing.
    if (platform::Slider* slider = _Slider.Get())
        slider->SetValue(slider->Value() + (sender.Name() == "Plus" ? kStep : -kStep));
    ChangeSlider();
}

void ExchangeScreen::Open(data::MyExchangeMode mode) {
    engine().Sound().Play("Open_UI_01");
    // Needs a live UserMgr. The charge is copied here, so a buff that ends while the screen is
    // open leaves _SellCharge as it is.
    _SellCharge = data::UserMgr::Singleton->_SellCharge;
    if (MyUtil::CheckCurrentBuff(data::MyBuffType::FreeSellCharge)) _SellCharge = 0.0f;
    _ExchangeMode = mode;
}

void ExchangeScreen::ShowCharge() {
    platform::Label* label = _ChargeLabel.Get();
    if (label == nullptr) return;
    std::string text;
    bool charged = false;
    if (_ExchangeMode == data::MyExchangeMode::Buy) {
        text = ScreenKit::Term("수수료 없음");
    } else {
        text = MyUtil::ConvertDoubleToCommaStr(_CurrentCharge, data::MyNumType::Money);
        // The formatted text decides, not the number: a charge that is written as "0" stays white
        // and gets no minus sign.
        charged = text != "0";
        if (charged) text = "-" + text;
    }
    label->SetColor(charged ? kRed : ScreenKit::kWhite);
    // The text is rebuilt every frame; the label keeps its own while it matches.
    if (label->Text() != text) label->SetText(std::move(text));
}

void ExchangeScreen::ShowChargeInfo() {
    platform::Label* label = _ChargeInfoLabel.Get();
    if (label == nullptr) return;
    // The fraction becomes per cent first: 0.05 is shown as "5.0%".
    const float percent = _SellCharge * 100.0f;
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.1f%%", static_cast<double>(percent));
    label->SetText(MyUtil::GetLocalizeTextWithKey("{0} 적용", text.data()));
}

void ExchangeScreen::Place(std::string_view path, glm::vec3 localPosition) const {
    if (platform::GameObject* go = gameObject().Find(path))
        go->GetTransform().SetLocalPosition(localPosition);
}

void ExchangeScreen::FinishTrade() {
    MyUtil::ShowAlertUI(data::MyAlertType::Normal, "Exchange_Done_01");
    if (field::MainSceneMgr* field = field::MainSceneMgr::Singleton) field->ReloadMyInfoUI();
    if (ExchangeUI* hub = ExchangeUI::Find()) hub->ReloadInfo();
    gameObject().GetWorld().Destroy(gameObject());
}

void ExchangeScreen::Refuse(std::string_view term) {
    MyUtil::ShowAlertUI(data::MyAlertType::Red, term);
}

platform::Label* ExchangeScreen::LabelAt(std::string_view path) const {
    return ScreenKit::Find<platform::Label>(gameObject(), path);
}

}  // namespace dravel::market
