// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "online/GameFixture.h"
#include "online/SetNickUI.h"
#include "platform/scene/Templates.h"
#include "ui/AlertUI.h"

namespace dravel::online {
namespace {

// Follows a nickname from the typed text to the stored profile. A profile made without a nickname
// opens the screen under the main UI. CheckNick then reads the label and either fills in the name
// and opens the confirm panel, or raises an alert and keeps nothing. TouchDone comes after an
// accepted check, stores the name, closes the screen and leads on to the tutorial. Destroying the
// screen directly saves the profile as well.
struct NickCase {
    std::string typed;
    std::optional<std::string> accepted;  // the nickname kept, or none
    std::string alert;                    // the red alert's text when refused
};

class SetNickUITest : public test::GameFixture {
  protected:
    SetNickUITest() { InstallServices(); }

    // The nickname screen the first-run profile opens under the main UI.
    SetNickUI& FirstRunScreen() {
        MakeProfile(std::nullopt);
        platform::GameObject* screen = mainUI->Find("SetNickUI(Clone)");
        // EXPECT_NE is used because the ASSERT macros return without a value and so fit only void
        // functions, while this one returns a reference.
        EXPECT_NE(screen, nullptr);
        engine.Step();
        return *screen->GetComponent<SetNickUI>();
    }
};

class NickRules : public SetNickUITest, public ::testing::WithParamInterface<NickCase> {};

// An accepted name must leave no alert, and a refused one must leave both the kept name empty and
// the confirm panel closed.
TEST_P(NickRules, ConfirmChecksTheTypedName) {
    const NickCase& c = GetParam();
    SetNickUI& screen = FirstRunScreen();
    screen._NickLabel->SetText(c.typed);
    screen.CheckNick();

    const bool shownCheck = screen._CheckUI->ActiveSelf();
    if (c.accepted) {
        EXPECT_EQ(screen._Nick, *c.accepted);
        EXPECT_TRUE(shownCheck);
        EXPECT_EQ(screen._CheckNickLabel->Text(), *c.accepted);
        EXPECT_EQ(sound().Count("Open_UI_01"), 1u);
        EXPECT_EQ(LastAlert(), nullptr);
    } else {
        EXPECT_TRUE(screen._Nick.empty());
        EXPECT_FALSE(shownCheck);
        ASSERT_NE(LastAlert(), nullptr);
        EXPECT_EQ(LastAlert()->_Text->Text(), c.alert + " (2 to 14 letters)") << "says the limits";
        EXPECT_EQ(sound().Count("Alert_01"), 1u);
    }
}

// Spaces are dropped before the length is checked: " a b " becomes "ab", and three spaces become
// an empty name that is too short. A tab stays. Lengths fit a count of UTF-16 units, not bytes or
// visible characters: fourteen Korean syllables pass, and so do seven emoji at two units each,
// while one more letter makes 15 and is refused. The forbidden samples have lengths within the
// limits, so only their characters can refuse them.
INSTANTIATE_TEST_SUITE_P(
    SetNickUI, NickRules,
    ::testing::Values(NickCase{"ab", "ab", ""}, NickCase{" a b ", "ab", ""},
                      NickCase{"a\tb", "a\tb", ""},
                      NickCase{"abcdefghijklmn", "abcdefghijklmn", ""},
                      NickCase{"가나다라마바사아자차카타파하", "가나다라마바사아자차카타파하", ""},
                      NickCase{"😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀", ""}, NickCase{"a", std::nullopt, "Too short"},
                      NickCase{"   ", std::nullopt, "Too short"},
                      NickCase{"abcdefghijklmno", std::nullopt, "Too long"},
                      NickCase{"가나다라마바사아자차카타파하거", std::nullopt, "Too long"},
                      NickCase{"😀😀😀😀😀😀😀a", std::nullopt, "Too long"},
                      NickCase{"@a", std::nullopt, "Forbidden character"},
                      NickCase{"Rock's", std::nullopt, "Forbidden character"},
                      NickCase{"{x}", std::nullopt, "Forbidden character"}));

TEST_F(SetNickUITest, YesStoresTheNameSavesTheProfileAndOpensTheTutorial) {
    SetNickUI& screen = FirstRunScreen();
    // Nothing is stored while the screen is still open, so the key found later must come from
    // closing it.
    EXPECT_FALSE(engine.Prefs().HasKey(data::UserMgr::kUserDataKey));
    screen._NickLabel->SetText("Rocky");
    screen.CheckNick();
    screen.TouchDone();
    engine.Step();

    EXPECT_EQ(data::UserMgr::Singleton->_Nick, "Rocky");
    EXPECT_EQ(mainUI->Find("SetNickUI(Clone)"), nullptr);
    EXPECT_NE(mainUI->Find("TutorialUI(Clone)"), nullptr);
    const std::string stored = engine.Prefs().GetString(data::UserMgr::kUserDataKey);
    EXPECT_NE(stored.find("\"_Nick\":\"Rocky\""), std::string::npos) << stored;
}

TEST_F(SetNickUITest, ClosingTheScreenAnyWaySavesTheProfile) {
    SetNickUI& screen = FirstRunScreen();
    // Neither CheckNick nor TouchDone has run here, so saving must hang on the removal of the
    // screen and not on the Yes button.
    engine.GetWorld().Destroy(screen.gameObject());
    engine.Step();
    EXPECT_TRUE(engine.Prefs().HasKey(data::UserMgr::kUserDataKey));
}

}  // namespace
}  // namespace dravel::online
