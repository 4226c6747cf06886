// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/SetNickUI.h"

#include "data/MainSceneLink.h"
#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "data/UserMgr.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/io/Utf8.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace dravel::online {
namespace {

// A refusal: the rule broken, then the nickname rules.
constexpr const char* kRefusal = "SetNick_Err_01";

}  // namespace

// Each reference stays empty when its object is not found, and the other methods test for that
// before use.
void SetNickUI::Awake() {
    platform::GameObject& self = gameObject();
    if (platform::GameObject* input = self.Find("UI/Nick")) {
        _NickLabel = input->GetComponent<platform::TextInput>();
    }
    _CheckUI = self.Find("CheckUI");
    if (platform::GameObject* nick = self.Find("CheckUI/UI/Nick")) {
        _CheckNickLabel = nick->GetComponent<platform::Label>();
    }
}

// Gives the focus back whenever the input has lost it, except while the confirmation panel is
// showing.
void SetNickUI::Update() {
    platform::TextInput* input = _NickLabel.Get();
    const platform::GameObject* check = _CheckUI.Get();
    if (input == nullptr || input->IsFocused()) return;
    if (check == nullptr || !check->ActiveSelf()) input->Focus();
}

void SetNickUI::OnDestroy() {
    // TouchDone only sets the nickname in the profile; this is where it gets saved.
    if (data::UserMgr* user = data::UserMgr::Singleton) user->SaveUserData();
}

void SetNickUI::CheckNick() {
    // A missing input counts as empty text, which NickError refuses as too short.
    const std::string nick = WithoutBlanks(_NickLabel ? _NickLabel->Text() : std::string());
    if (const std::optional<std::string_view> error = NickError(nick)) {
        // The input keeps the focus, and the alert makes room for it.
        if (_NickLabel) _NickLabel->Focus();
        data::MyUtil::ShowAlertUI(data::MyAlertType::Red, kRefusal,
                                  data::MyUtil::GetLocalizeTextWithKey(*error));
        return;
    }
    // Kept for TouchDone, which stores this checked text and does not read the input again.
    _Nick = nick;
    engine().Sound().Play("Open_UI_01");
    if (platform::GameObject* check = _CheckUI.Get()) check->SetActive(true);
    if (_CheckNickLabel) _CheckNickLabel->SetText(_Nick);
}

void SetNickUI::TouchDone() {
    // A second press while the screen is already being destroyed would otherwise place the player
    // and open the tutorial twice.
    if (gameObject().IsDestroying()) return;
    // Set before makeMyPlayer runs, so the profile already holds the nickname when the character
    // is made.
    if (data::UserMgr* user = data::UserMgr::Singleton) user->_Nick = _Nick;
    if (data::MainSceneLink::makeMyPlayer) data::MainSceneLink::makeMyPlayer();
    data::SimpleScript::MakeObjectWithParent("UI/TutorialUI", data::MyUtil::GetMainUI());
    gameObject().GetWorld().Destroy(gameObject());
}

std::optional<std::string_view> SetNickUI::NickError(std::string_view nick) {
    // Counts UTF-16 units, not bytes: a Hangul syllable is three bytes in UTF-8 but one unit here,
    // and an emoji outside the basic plane counts as two.
    const size_t length = platform::Utf8::Utf16Units(nick);
    if (length < kMinLength) return "Str_Err_02";
    if (length > kMaxLength) return "Str_Err_03";
    if (!data::SimpleScript::CheckWebVertionString(nick)) return "Str_Err_01";
    return std::nullopt;
}

std::string SetNickUI::WithoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Removes the ASCII space only, wherever it stands: "Kim Lee" becomes "KimLee". Going byte
        // by byte cannot split a UTF-8 character, as its multi-byte sequences never contain that
        // value.
        if (c != ' ') out.push_back(c);
    }
    return out;
}

}  // namespace dravel::online
