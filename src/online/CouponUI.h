// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The coupon screen: sends the typed code with the installation's id to the
// coupon service and reads the reply by the substrings it holds: "-201"
// (used already), "-303", "-300", "-302" or "-301" (not usable), "300C" or
// "1000C" (crystals). Each closes the screen with its alert; a transport
// error or an unknown reply leaves it open and credits nothing.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"
#include "platform/ui/TextInput.h"

namespace dravel::online {

class CouponUI : public platform::Component {
  public:
    static constexpr std::string_view kPath = "api/UseCoupon.php";

    enum class Reply { AlreadyUsed, NotUsable, Crystals300, Crystals1000, Unknown };

    platform::ComponentRef<platform::TextInput> _CouponLabel;  // "UI/Code"
    platform::ObjectRef _LoadingObj;                           // "UI/Loading"

    void Awake() override;

    // The done button.
    void TouchDone();
    platform::Routine ConnectServer(std::string text);
    void ShowNoCouponUI_A();
    void ShowNoCouponUI_B();
    void ShowUseCouponUI();
    // The close button.
    void DestroyUI();

    // The first rule the reply's text matches, in the order above.
    static Reply ReadReply(std::string_view text);

  private:
    void CloseWith(std::string_view term);
    void Handle(Reply reply);
};

}  // namespace dravel::online
