// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The field with its portals: helpers to walk a character into a portal, to
// find the screens open under the main UI and to press their buttons.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "data/SimpleScript.h"
#include "field/FieldFixture.h"
#include "field/MyController.h"
#include "platform/io/EnumNames.h"
#include "platform/io/JsonReader.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "shop/StageListUI.h"

namespace dravel::shop::testing {

class ShopTest : public field::testing::FieldTest {
  protected:
    platform::GameObject& PotalOf(data::PotalType type) {
        const std::string name(platform::EnumToName(type).value_or(""));
        return *engine.GetWorld().FindPath("Potal/" + name);
    }

    // Puts a character onto a portal and steps until it has left the field.
    void WalkInto(field::Player& character, data::PotalType type) {
        character.transform().SetPosition(PotalOf(type).GetTransform().Position());
        ASSERT_TRUE(RunUntil([&] { return !character.gameObject().ActiveSelf(); }, 0.2));
    }

    // The screen made from the template at `path` under the main UI, if open.
    platform::GameObject* Screen(std::string_view path) {
        return Mgr()._MainUI->Find(platform::Templates::InstanceName(path));
    }
    StageListUI* StageList() {
        platform::GameObject* screen = Screen("UI/StageListUI");
        return screen != nullptr ? screen->GetComponent<StageListUI>() : nullptr;
    }

    // Clicks the button at `path` below the stage list, as a tap would.
    void Press(std::string_view path) { PressOn("UI/StageListUI", path); }
    // Clicks the button at `path` below the open screen made from `screen`.
    void PressOn(std::string_view screen, std::string_view path) {
        platform::GameObject* open = Screen(screen);
        ASSERT_NE(open, nullptr) << screen;
        platform::GameObject* button = open->Find(path);
        ASSERT_NE(button, nullptr) << path;
        button->GetComponent<platform::Button>()->OnClick({});
    }
    // Opens a screen under the main UI as its button does and lets it start.
    platform::GameObject& OpenScreen(std::string_view path) {
        platform::GameObject* screen =
            data::SimpleScript::MakeObjectWithParent(path, Mgr()._MainUI.Get());
        engine.Step();
        return *screen;
    }
    std::string TextAt(std::string_view screen, std::string_view path) {
        return Screen(screen)->Find(path)->GetComponent<platform::Label>()->Text();
    }
    bool ShownAt(std::string_view screen, std::string_view path) {
        return Screen(screen)->Find(path)->ActiveInHierarchy();
    }
    // The profile as it was last saved.
    data::SaveUserData Stored() {
        const auto stored = platform::FromJson<data::SaveUserData>(
            engine.Prefs().GetString(data::UserMgr::kUserDataKey, ""));
        EXPECT_TRUE(stored.has_value());
        return stored.value_or(data::SaveUserData{});
    }

    size_t Controllers() {
        return engine.GetWorld()
            .FindByName("UnitPool")
            ->GetComponentsInChildren<field::MyController>()
            .size();
    }
};

}  // namespace dravel::shop::testing
