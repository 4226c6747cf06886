// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// What the coin and the crystal exchange screens share: the mode, the sell
// charge (none while the free-charge buff is in effect when the screen
// opens), the slider with its minus and plus steps, the charge label redrawn
// every frame and the charge-info label, the end of a completed trade, and
// the closing that saves the profile and posts the ranking however the
// screen goes.

#include <glm/glm.hpp>
#include <optional>
#include <string_view>

#include "data/MyClass.h"
#include "data/MyEnums.h"
#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "platform/io/EnumNames.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace dravel::market {

class ExchangeScreen : public data::MyClass {
  public:
    data::MyExchangeMode _ExchangeMode = data::MyExchangeMode::Buy;
    // Single-precision fraction of a sale's value taken as charge.
    float _SellCharge = 0.0f;
    // The charge in money of the current sale amount; 0 in Buy.
    double _CurrentCharge = 0.0;
    platform::ComponentRef<platform::Slider> _Slider;          // "UI/Slider"
    platform::ComponentRef<platform::Label> _ChargeLabel;      // "UI/Charge"
    platform::ComponentRef<platform::Label> _ChargeInfoLabel;  // "UI/ChargeInfo"

    void Awake() override;
    void Update() override { ShowCharge(); }
    void OnDestroy() override;

    // The slider moved: the amounts follow it.
    virtual void ChangeSlider() = 0;
    // Makes the exchange screen `path` under the main UI for the panel button
    // `sender`, named after a mode ("Buy" or "Sell"), and gives the mode;
    // null when the name is no mode.
    template <class Screen>
    static Screen* MakeFor(const platform::GameObject& sender, std::string_view path,
                           data::MyExchangeMode& mode) {
        const std::optional<data::MyExchangeMode> named =
            platform::EnumFromName<data::MyExchangeMode>(sender.Name());
        if (!named) return nullptr;
        mode = *named;
        platform::GameObject* screen =
            data::SimpleScript::MakeObjectWithParent(path, data::MyUtil::GetMainUI());
        return screen != nullptr ? screen->GetComponent<Screen>() : nullptr;
    }

    // The minus and plus buttons: a hundredth of the slider's range.
    void TouchCustomSlider(const platform::GameObject& sender);
    void ShowCharge();

  protected:
    // Plays the opening sound and takes the mode and the sell charge.
    void Open(data::MyExchangeMode mode);
    // The charge-info label: the charge in per cent with one decimal.
    void ShowChargeInfo();
    // Moves the element at `path` below the screen.
    void Place(std::string_view path, glm::vec3 localPosition) const;
    // After a completed trade: the done alert, the field's money labels and
    // the hub's panel refreshed, and the screen closed.
    void FinishTrade();
    // Refuses a trade with the red alert `term`.
    static void Refuse(std::string_view term);
    platform::Label* LabelAt(std::string_view path) const;
};

}  // namespace dravel::market
