// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The first-run nickname screen. The confirm button (or Enter) checks the
// typed name (blanks removed, 2 to 14 UTF-16 units, none of the characters a
// web text may not hold) and asks for a yes; yes stores the name, places the
// player's character and opens the tutorial. The input holds the focus while
// the question is not shown, so a refusal leaves the player typing. The
// profile is saved when the screen closes, however that happens.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"

namespace dravel::online {

class SetNickUI : public platform::Component {
  public:
    static constexpr size_t kMinLength = 2;
    static constexpr size_t kMaxLength = 14;

    platform::ComponentRef<platform::TextInput> _NickLabel;   // "UI/Nick"
    std::string _Nick;                                        // the checked nickname
    platform::ObjectRef _CheckUI;                             // "CheckUI"
    platform::ComponentRef<platform::Label> _CheckNickLabel;  // "CheckUI/UI/Nick"

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The confirm button.
    void CheckNick();
    // The yes button of the confirmation panel.
    void TouchDone();

    // The term of the red alert that refuses `nick` (blanks already
    // removed); none when the name is accepted.
    static std::optional<std::string_view> NickError(std::string_view nick);
    static std::string WithoutBlanks(std::string_view text);
};

}  // namespace dravel::online
