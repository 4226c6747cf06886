// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/EtcMenuUI.h"

#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "data/UserMgr.h"
#include "online/GameServices.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/net/UrlEncoding.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace dravel::online {
namespace {

// Runs the settings menu's buttons. A sound press sets the engine's volume, and ShowSoundBtn then
// derives the visible button from that volume, so the menu keeps no sound flag of its own. The
// coupon and tutorial buttons create their screen first and then destroy this menu. The mail
// button builds a mailto address from the device's model and system and hands it to the engine.
constexpr std::string_view kSoundOn = "SoundOn";

}  // namespace

void EtcMenuUI::Awake() {
    _SoundOnObj = gameObject().Find("UI/SoundOn");
    _SoundOffObj = gameObject().Find("UI/SoundOff");
}

void EtcMenuUI::Start() {
    engine().Sound().Play("Open_UI_01");
    ShowSoundBtn();
}

void EtcMenuUI::ShowSoundBtn() {
    // Volume above zero counts as on, so 0.5 shows the SoundOff button.
    const bool soundOn = engine().Sound().Volume() > 0.0f;
    _SoundOffObj.SetActive(soundOn);
    _SoundOnObj.SetActive(!soundOn);
}

void EtcMenuUI::TouchSoundBtn(const platform::GameObject& sender) {
    engine().Sound().SetVolume(sender.Name() == kSoundOn ? 1.0f : 0.0f);
    ShowSoundBtn();
}

void EtcMenuUI::ShowCouponUI() { OpenInstead("UI/CouponUI"); }

void EtcMenuUI::ShowTutorialUI() { OpenInstead("UI/TutorialUI"); }

void EtcMenuUI::OpenInstead(std::string_view path) {
    // Without this a further press while the menu is being destroyed would create a second screen.
    if (gameObject().IsDestroying()) return;
    data::SimpleScript::MakeObjectWithParent(path, data::MyUtil::GetMainUI());
    DestroyUI();
}

void EtcMenuUI::GameSave() {
    if (data::UserMgr* user = data::UserMgr::Singleton) user->SaveUserData();
    data::MyUtil::ShowAlertUI(data::MyAlertType::Normal, "GameSave_01");
    engine().Sound().Play("Level_Up_01");
}

void EtcMenuUI::GameOver() { engine().Quit(); }

void EtcMenuUI::TouchMail() {
    const platform::DeviceInfo& device = engine().System().Device();
    engine().OpenURL(
        MailUrl(GameServices::Config().developerMail, device.model, device.operatingSystem));
}

void EtcMenuUI::DestroyUI() { gameObject().GetWorld().Destroy(gameObject()); }

std::string EtcMenuUI::MailUrl(std::string_view contact, std::string_view model,
                               std::string_view os) {
    const std::string body =
        "이 곳에 내용을 작성해주세요.\n\n\n\n________Device Model : " + std::string(model) +
        "\n\nDevice OS : " + std::string(os) + "\n\n________";
    return "mailto:" + std::string(contact) + "?subject=" + EscapeURL(kSubject) +
           "&body=" + EscapeURL(body);
}

std::string EtcMenuUI::EscapeURL(std::string_view url) {
    std::string escaped = platform::UrlEncoding::Form(url);
    // Form has already turned a real plus into %2B, so a plus found here stands for a blank: "a
    // b+c" becomes "a+b%2Bc" and then "a%20b%2Bc". Mail programs may show a plus in a mailto
    // address literally.
    for (size_t at = escaped.find('+'); at != std::string::npos; at = escaped.find('+', at)) {
        escaped.replace(at, 1, "%20");
    }
    return escaped;
}

}  // namespace dravel::online
