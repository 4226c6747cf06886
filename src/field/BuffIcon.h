// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The buff icon in the field screen's corner: the picture of the current
// character's buff and its seconds left, counted down once per second on the
// profile's own record until none are left, when the icon removes itself. In
// display-only mode (the character shop) it shows a picture and never counts.

#include <cstddef>
#include <optional>

#include "data/MyCharData.h"
#include "data/MyClass.h"
#include "data/MyEnums.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/Label.h"
#include "platform/scene/Routine.h"

namespace dravel::field {

class BuffIcon : public data::MyClass {
  public:
    // Child "Icon": one picture per buff kind, named by the kind's number.
    platform::ObjectRef _Icon;
    platform::ComponentRef<platform::Label> _CountLabel;  // child "Count"
    // The character whose buff this icon counts down, by its place in the
    // profile's list: the list may grow while the icon lives.
    std::optional<std::size_t> _MyCharIndex;
    // Display-only: never counts.
    bool _Sprite = false;

    void Awake() override;
    void Start() override;

    void ShowBuffIcon(data::MyBuffType buffType);
    void SetSprite(data::MyBuffType buffType);
    // The profile's record of the icon's character; nullptr before the
    // countdown has taken it.
    data::MyCharData* MyCharData() const;

  private:
    platform::Routine Loop();
};

}  // namespace dravel::field
