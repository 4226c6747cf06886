// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The settings menu: sound on or off (only the button that changes the
// current state shows), the coupon and tutorial screens, a manual save, quit
// and a mail to the developer that names the device.

#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"

namespace dravel::online {

class EtcMenuUI : public platform::Component {
  public:
    static constexpr std::string_view kSubject = "Dravel/개발자에게";

    platform::ObjectRef _SoundOnObj;   // "UI/SoundOn"
    platform::ObjectRef _SoundOffObj;  // "UI/SoundOff"

    void Awake() override;
    void Start() override;

    void ShowSoundBtn();
    // Volume 1 when the pressed button is the one named "SoundOn", else 0.
    void TouchSoundBtn(const platform::GameObject& sender);
    void ShowCouponUI();
    void ShowTutorialUI();
    void GameSave();
    void GameOver();
    void TouchMail();
    // The close button.
    void DestroyUI();

    // The mail's address: the subject and the body naming the device, each
    // through EscapeURL.
    static std::string MailUrl(std::string_view contact, std::string_view model,
                               std::string_view os);
    // Percent-encoded as a web form encodes (blank as "+"), then every "+" as "%20".
    static std::string EscapeURL(std::string_view url);

  private:
    // Makes `path` under the main UI and closes the menu.
    void OpenInstead(std::string_view path);
};

}  // namespace dravel::online
