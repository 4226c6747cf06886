// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>

#include "online/EtcMenuUI.h"
#include "online/GameFixture.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/ui/Button.h"

namespace dravel::online {
namespace {

// Presses the menu's buttons on a headless engine and checks what each one leaves behind: the
// volume, the stored profile, a quit request, another screen or an opened URL. Open instantiates
// the menu from its template and steps once; Press then calls the button's OnClick directly, so no
// pointer input is involved. Screens are looked up on mainUI by their instantiated name, which
// ends in (Clone).
class EtcMenuUITest : public test::GameFixture {
  protected:
    EtcMenuUITest() {
        platform::Settings settings = FakeServices();
        settings.developerMail = "dev@dravel.test";
        InstallServices(settings);
    }

    EtcMenuUI& Open() {
        platform::GameObject* menu = engine.Instantiate("UI/EtcMenuUI/EtcMenuUI", mainUI);
        engine.Step();
        return *menu->GetComponent<EtcMenuUI>();
    }
    platform::GameObject* Screen(const char* name) { return mainUI->Find(name); }
    // `button` must name an object below UI that carries a Button, as the result of the lookup is
    // used without a check.
    void Press(EtcMenuUI& menu, const char* button) {
        menu.gameObject()
            .Find(std::string("UI/") + button)
            ->GetComponent<platform::Button>()
            ->OnClick({});
    }
};

TEST_F(EtcMenuUITest, OnlyTheButtonThatChangesTheSoundShowsAndPressingItFlipsTheVolume) {
    struct Case {
        float volume;
        const char* visible;
        float after;
    };
    // Any volume above zero counts as on, so 0.3 shows SoundOff and drops to 0. The way back from
    // 0 goes to full volume, 1, and not to an earlier level.
    for (const Case& c : {Case{0.0f, "SoundOn", 1.0f}, Case{0.3f, "SoundOff", 0.0f},
                          Case{1.0f, "SoundOff", 0.0f}}) {
        engine.Sound().SetVolume(c.volume);
        EtcMenuUI& menu = Open();
        const bool onShown = c.visible == std::string("SoundOn");
        EXPECT_EQ(menu._SoundOnObj->ActiveSelf(), onShown) << c.volume;
        EXPECT_EQ(menu._SoundOffObj->ActiveSelf(), !onShown) << c.volume;

        Press(menu, c.visible);
        EXPECT_EQ(engine.Sound().Volume(), c.after) << c.volume;
        EXPECT_EQ(menu._SoundOnObj->ActiveSelf(), !onShown) << c.volume;
        EXPECT_EQ(menu._SoundOffObj->ActiveSelf(), onShown) << c.volume;
        // The old menu has to be gone before the next round opens its own.
        menu.DestroyUI();
        engine.Step();
    }
    // One play for each menu opened, three in all; the toggles add none.
    EXPECT_EQ(sound().Count("Open_UI_01"), 3u);
}

TEST_F(EtcMenuUITest, SaveStoresTheProfileWithANormalAlertAndTheLevelUpSound) {
    data::UserMgr& user = MakeProfile();
    EtcMenuUI& menu = Open();
    // Changed after the menu is open, so 777 in the store can only come from a save made later
    // than this line.
    user._Crystal = 777;
    Press(menu, "Save");

    const std::string stored = engine.Prefs().GetString(data::UserMgr::kUserDataKey);
    // The number is stored as a quoted string, hence the quotes in the searched text.
    EXPECT_NE(stored.find("\"_Crystal\":\"777\""), std::string::npos) << stored;
    EXPECT_EQ(LastAlertText(), "Saved");
    EXPECT_EQ(sound().Count("Level_Up_01"), 1u);
    EXPECT_EQ(sound().Count("Alert_01"), 0u);
}

TEST_F(EtcMenuUITest, QuitEndsTheGameAndTheProfileIsSaved) {
    data::UserMgr& user = MakeProfile();
    EtcMenuUI& menu = Open();
    user._Crystal = 4321;
    Press(menu, "Quit");

    // Quitting is only a request here: the engine lives on, so the store can still be read.
    EXPECT_TRUE(engine.QuitRequested());
    const std::string stored = engine.Prefs().GetString(data::UserMgr::kUserDataKey);
    EXPECT_NE(stored.find("\"_Crystal\":\"4321\""), std::string::npos) << stored;
}

TEST_F(EtcMenuUITest, CouponAndTutorialOpenTheirScreenInsteadOfTheMenu) {
    for (const auto& [button, screen] :
         {std::pair{"Coupon", "CouponUI(Clone)"}, std::pair{"Tutorial", "TutorialUI(Clone)"}}) {
        Press(Open(), button);
        engine.Step();
        EXPECT_NE(Screen(screen), nullptr) << button;
        EXPECT_EQ(Screen("EtcMenuUI(Clone)"), nullptr) << button;
    }
}

TEST_F(EtcMenuUITest, EscapeUrlEncodesAsAFormWithBlanksAsPercentTwenty) {
    EXPECT_EQ(EtcMenuUI::EscapeURL("Dravel/개발자에게"),
              "Dravel%2F%EA%B0%9C%EB%B0%9C%EC%9E%90%EC%97%90%EA%B2%8C");
    // A blank gives %20 and a real + gives %2B, so the two stay distinct. The signs * - . _ pass
    // through, while ~ becomes %7E.
    EXPECT_EQ(EtcMenuUI::EscapeURL("a b+c&d=e\n*-._~"), "a%20b%2Bc%26d%3De%0A*-._%7E");
}

TEST_F(EtcMenuUITest, MailOpensTheDeveloperAddressWithTheSubjectAndTheDeviceInTheBody) {
    engine.System().Device() = {"Pixel 7", "Android 14 (API 34)"};
    Press(Open(), "Mail");

    ASSERT_EQ(opened.size(), 1u);
    // The address stays as it is; subject and body are escaped. A mailto link has no rule that
    // turns + into a blank, so blanks must be %20, and %0A carries the line breaks.
    EXPECT_EQ(
        opened[0],
        "mailto:dev@dravel.test?subject=Dravel%2F%EA%B0%9C%EB%B0%9C%EC%9E%90%EC%97%90%EA%B2%8C"
        "&body=%EC%9D%B4%20%EA%B3%B3%EC%97%90%20%EB%82%B4%EC%9A%A9%EC%9D%84%20%EC%9E%91%EC%84"
        "%B1%ED%95%B4%EC%A3%BC%EC%84%B8%EC%9A%94.%0A%0A%0A%0A________Device%20Model%20%3A%20"
        "Pixel%207%0A%0ADevice%20OS%20%3A%20Android%2014%20%28API%2034%29%0A%0A________");
}

}  // namespace
}  // namespace dravel::online
