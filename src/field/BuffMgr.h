// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The holder of the field's buff icon, part of the main UI. It makes the icon
// for the current character under its child "Pos" and, while it lives,
// answers which buff is in force: the icon's character's buff, exactly while
// the icon exists.

#include <optional>

#include "data/MyBuffData.h"
#include "data/MyClass.h"
#include "platform/scene/ComponentRef.h"

namespace dravel::field {

class BuffIcon;

class BuffMgr : public data::MyClass {
  public:
    static inline BuffMgr* Singleton = nullptr;

    platform::ObjectRef _Pos;  // child "Pos", the holder of the icon
    platform::ComponentRef<BuffIcon> _BuffIcon;

    ~BuffMgr() override;
    void Awake() override;

    // Replaces the icon with a fresh one from "UI/BuffIcon".
    void ReloadBuff();
    // The buff of the icon's character while the icon lasts.
    std::optional<data::MyBuffData> GetCurrentBuffData() const;
};

}  // namespace dravel::field
