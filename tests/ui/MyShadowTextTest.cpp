// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include "platform/engine/EngineFixture.h"
#include "platform/ui/Label.h"
#include "ui/MyShadowText.h"

namespace dravel::ui {
namespace {

// Puts a MyShadowText beside a Label, lets some frames run and inspects the child object it made.
// The copy is a snapshot, moved and recoloured from the component's fields, and later changes to
// the label don't reach it.
class MyShadowTextTest : public platform::testing::EngineTest {};

TEST_F(MyShadowTextTest, CopiesTheLabelBehindItOnceAndNeverShadowsTheShadow) {
    platform::GameObject& title = Make("Title");
    title.GetTransform().SetLocalScale(glm::vec3(2.0f));
    platform::Label& label = title.AddComponent<platform::Label>();
    label.SetText("Dravel");
    label.SetFontSize(40);
    label.SetDepth(5);
    MyShadowText& shadow = title.AddComponent<MyShadowText>();
    shadow._ShadowPos = {3.0f, -3.0f, 0.0f};
    shadow._TextColor = {0.0f, 0.0f, 0.0f, 0.5f};
    // Several frames, so that a copy made every frame would show up as extra children.
    engine.RunFrames(5);
    label.SetText("changed later");

    ASSERT_EQ(title.ChildCount(), 1u);
    platform::GameObject& copy = *title.Child(0);
    EXPECT_EQ(copy.ChildCount(), 0u);
    EXPECT_EQ(copy.GetComponent<MyShadowText>(), nullptr);
    const platform::Label& copied = *copy.GetComponent<platform::Label>();
    EXPECT_EQ(copied.Text(), "Dravel");
    EXPECT_EQ(copied.FontSize(), 40);
    // One below the title's 5.
    EXPECT_EQ(copied.Depth(), 4);
    EXPECT_EQ(copied.Color(), glm::vec4(0.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(copy.GetTransform().LocalPosition(), glm::vec3(3.0f, -3.0f, 0.0f));
    // The child inherits the title's scale of 2, so its own stays 1; copying the 2 would give 4.
    EXPECT_EQ(copy.GetTransform().LocalScale(), glm::vec3(1.0f));
}

}  // namespace
}  // namespace dravel::ui
