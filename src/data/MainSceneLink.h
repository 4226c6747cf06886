// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// What the shared rule helpers need of the live field scene and of later
// screens, filled by their owners: the field controller sets the two UI roots
// and its price table when it is created and clears them when it goes; the
// buff holder answers the current buff; the roster places the own character;
// the alert box and the system-alert sender register themselves with the game. Empty hooks mean "no
// field scene" or "not wired", and the helpers then do nothing.

#include <functional>
#include <optional>
#include <string>

#include "data/MyCoinList.h"
#include "data/MyEnums.h"
#include "data/MySystemAlertData.h"
#include "platform/scene/ComponentRef.h"

namespace dravel::data {

struct MainSceneLink {
    static inline platform::ObjectRef mainUI;
    static inline platform::ObjectRef worldUI;
    // The controller's table of current coin prices; null outside the field.
    static inline const MyCoinList* coinPrices = nullptr;
    // The buff in force now, if any (the current character's, while it lasts).
    static inline std::function<std::optional<MyBuffType>()> currentBuff;
    // Styles a fresh "UI/AlertUI" object and sets its text.
    static inline std::function<void(platform::GameObject&, MyAlertType, const std::string&)>
        setAlert;
    static inline std::function<void(const MySystemAlertData&)> sendSystemAlert;
    // Places the player's own character on the field; empty outside the field.
    static inline std::function<void()> makeMyPlayer;

    // Forgets the field scene's parts (the controller calls it when it goes).
    static void ClearField() {
        mainUI.Reset();
        worldUI.Reset();
        coinPrices = nullptr;
    }
};

}  // namespace dravel::data
