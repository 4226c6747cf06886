// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include "data/MyUtil.h"
#include "online/GameFixture.h"
#include "ui/AlertUI.h"

namespace dravel::ui {
namespace {

// Checks alerts from the call to the finished box: each test raises one through
// MyUtil::ShowAlertUI, then finds the box by name under the main UI and reads its text, its active
// style and the sound count. StyleShown dereferences Alert(), so a test must know the box exists
// before asking for a style.
class AlertUITest : public test::GameFixture {
  protected:
    platform::GameObject* Alert() const { return mainUI->Find("AlertUI(Clone)"); }
    bool StyleShown(const char* style) const { return Alert()->Find(style)->ActiveSelf(); }
};

TEST_F(AlertUITest, RedAlertsSoundAndNormalOnesAreSilent) {
    data::MyUtil::ShowAlertUI(data::MyAlertType::Red, "Str_Err_02");
    ASSERT_NE(Alert(), nullptr);
    EXPECT_EQ(Alert()->GetComponent<AlertUI>()->_Text->Text(), "Too short");
    EXPECT_TRUE(StyleShown("Panel/UI/RedUI"));
    EXPECT_FALSE(StyleShown("Panel/UI/NormalUI"));
    EXPECT_EQ(sound().Count("Alert_01"), 1u);

    // The lookup goes by name, so the red box must be gone before the next alert.
    engine.GetWorld().Destroy(*Alert());
    engine.Step();
    data::MyUtil::ShowAlertUI(data::MyAlertType::Normal, "Crystal_01", "300");
    ASSERT_NE(Alert(), nullptr);
    EXPECT_EQ(Alert()->GetComponent<AlertUI>()->_Text->Text(), "300 crystals");
    EXPECT_TRUE(StyleShown("Panel/UI/NormalUI"));
    EXPECT_FALSE(StyleShown("Panel/UI/RedUI"));
    EXPECT_EQ(sound().Count("Alert_01"), 1u);
}

TEST_F(AlertUITest, TheBoxGoesAwayByItself) {
    data::MyUtil::ShowAlertUI(data::MyAlertType::Normal, "Crystal_01", "5");
    // The box must outlive 2 seconds and be gone by 3.
    engine.RunSeconds(2.0);
    EXPECT_NE(Alert(), nullptr);
    engine.RunSeconds(1.0);
    EXPECT_EQ(Alert(), nullptr);
}

}  // namespace
}  // namespace dravel::ui
