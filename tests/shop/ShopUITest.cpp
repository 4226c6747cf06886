// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>

#include "ShopFixture.h"
#include "data/SimpleScript.h"
#include "platform/ads/SponsorVideo.h"
#include "platform/time/Clock.h"
#include "shop/PickaxeUI.h"
#include "shop/ShopUI.h"

namespace dravel::shop {
namespace {

using platform::ads::ShowResult;
using testing::ShopTest;

// Exercises the shop hub: the entries that replace it with another screen, and the ad button with
// its five-minute wait and crystal reward. The wait rests on a time stamp in the preferences,
// which CheckAdsBtn compares with the engine's clock to show either UI/Ads or UI/NoAds; the reward
// goes to the profile's crystals. Tests call Open first, as Hub, Shown and PressOn look the hub up
// anew and need it on screen.
constexpr const char* kHub = "UI/ShopUI";
constexpr std::int64_t kCrystals = 1234;  // the stored profile's

class ShopUITest : public ShopTest {
  protected:
    // The field loaded and the hub opened by the field's shop button.
    ShopUI& Open() {
        LoadField();
        engine.GetWorld()
            .FindPath("UI Root/ShopBtn")
            ->GetComponent<platform::Button>()
            ->OnClick({});
        engine.Step();
        return Hub();
    }
    ShopUI& Hub() { return *Screen(kHub)->GetComponent<ShopUI>(); }
    bool Shown(std::string_view path) { return ShownAt(kHub, path); }
    // The "?" default tells a stamp that was never written from one cleared to an empty string.
    std::string Stamp() { return engine.Prefs().GetString(ShopUI::kAdsStampKey, "?"); }
    void StampMinutesAgo(int minutes) {
        // Counts back from the engine's clock, the one the tests move, so the age is right however
        // long the test has run.
        engine.Prefs().SetString(ShopUI::kAdsStampKey,
                                 data::SimpleScript::FormatLocalTime(
                                     engine.GetClock().Now() - std::chrono::minutes(minutes)));
    }
    platform::GameObject* Video() {
        return engine.GetWorld().FindPath(std::string("UI Root/") +
                                          platform::ads::SponsorVideo::kCardName);
    }
};

TEST_F(ShopUITest, TheFieldsShopButtonOpensTheHubAndItsEntriesReplaceIt) {
    // Cleared before Open, so the single sound counted below spans both loading the field and
    // opening the hub.
    Sounds().Clear();
    Open();
    EXPECT_EQ(Sounds().Count("Open_UI_01"), 1u);
    EXPECT_TRUE(Shown("UI/Toc"));
    PressOn(kHub, "UI/Toc");
    engine.Step();
    EXPECT_EQ(Screen(kHub), nullptr);
    ASSERT_NE(Screen("UI/TOC/TOC_UI"), nullptr);
    engine.GetWorld().Destroy(*Screen("UI/TOC/TOC_UI"));
    OpenScreen(kHub);
    PressOn(kHub, "UI/Pickaxe");
    engine.Step();
    EXPECT_EQ(Screen(kHub), nullptr);
    EXPECT_NE(Screen("UI/ShopUI/PickaxeUI"), nullptr);

    Screen("UI/ShopUI/PickaxeUI")->GetComponent<PickaxeUI>()->TouchClose();
    OpenScreen(kHub);
    PressOn(kHub, "UI/Char");
    engine.Step();
    EXPECT_EQ(Screen(kHub), nullptr);
    EXPECT_NE(Screen("UI/ShopUI/CharListUI"), nullptr);
}

// Each entry's caption has the face beside its picture to itself.
TEST_F(ShopUITest, NoEntryPictureCoversItsCaption) {
    Open();
    for (const char* entry : {"UI/Pickaxe", "UI/Char", "UI/Ads", "UI/Toc"}) {
        const platform::GameObject& face = *Screen(kHub)->Find(entry);
        EXPECT_FALSE(field::testing::UiRect(*face.Find("Icon"))
                         .Overlaps(field::testing::UiRect(*face.Find("Label"))))
            << entry;
    }
}

TEST_F(ShopUITest, TheAdStampDecidesWhichAdButtonShows) {
    Open();
    struct Case {
        const char* name;
        std::function<void()> store;
        bool mayWatch;
        std::string wait;
    };
    // The wait is what is left of five minutes: 5 - 3 = 2 for the stamp three minutes old. At
    // exactly five minutes watching is allowed again, and an empty or unreadable stamp counts as
    // no wait. Each lambda runs inside the loop, so ages are taken from the clock at that moment.
    const Case cases[] = {
        {"no stamp", [&] { engine.Prefs().SetString(ShopUI::kAdsStampKey, ""); }, true, ""},
        {"just now", [&] { StampMinutesAgo(0); }, false, "5 min"},
        {"3 minutes old", [&] { StampMinutesAgo(3); }, false, "2 min"},
        {"5 minutes old", [&] { StampMinutesAgo(5); }, true, ""},
        {"an hour old", [&] { StampMinutesAgo(60); }, true, ""},
        {"unreadable", [&] { engine.Prefs().SetString(ShopUI::kAdsStampKey, "yesterday?"); }, true,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.store();
        Hub().CheckAdsBtn();
        EXPECT_EQ(Shown("UI/Ads"), c.mayWatch);
        EXPECT_EQ(Shown("UI/NoAds"), !c.mayWatch);
        if (c.mayWatch) {
            EXPECT_EQ(Stamp(), "") << "the stamp is cleared";
        } else {
            EXPECT_EQ(TextAt(kHub, "UI/NoAds/LateTime"), c.wait);
        }
    }
}

TEST_F(ShopUITest, AWatchedVideoGivesCrystalsAndTheButtonWaitsFiveMinutes) {
    Open();
    // Lets the wall clock advance with the engine's steps, so that the 300 seconds run below age
    // the stamp.
    engine.GetClock().StepWallClockFrom(engine.GetClock().Now());
    PressOn(kHub, "UI/Ads");
    EXPECT_TRUE(Shown("AdsPrompt"));
    PressOn(kHub, "AdsPrompt/No");
    EXPECT_FALSE(Shown("AdsPrompt"));
    PressOn(kHub, "UI/Ads");
    PressOn(kHub, "AdsPrompt/Yes");
    EXPECT_FALSE(Shown("AdsPrompt"));
    EXPECT_NE(Stamp(), "") << "stamped when the video starts";
    EXPECT_TRUE(Shown("UI/NoAds"));
    engine.Step();
    ASSERT_NE(Video(), nullptr);

    engine.RunSeconds(10.0);
    EXPECT_EQ(Profile()._Crystal, kCrystals) << "nothing before the end";
    // 10.0 + 5.1 = 15.1 seconds, just past the end of the video.
    engine.RunSeconds(5.1);
    EXPECT_EQ(Video(), nullptr);
    const std::int64_t reward = Profile()._Crystal - kCrystals;
    EXPECT_GE(reward, 6);
    EXPECT_LE(reward, 15);
    EXPECT_EQ(TextAt("UI/AlertUI", "Panel/UI/Text"),
              "Ad reward: " + std::to_string(reward) + " crystals!");
    EXPECT_TRUE(Shown("UI/NoAds"));
    EXPECT_EQ(TextAt(kHub, "UI/NoAds/LateTime"), "5 min");

    // Five minutes on, the button is back.
    engine.RunSeconds(300.0);
    Hub().CheckAdsBtn();
    EXPECT_TRUE(Shown("UI/Ads"));
}

TEST_F(ShopUITest, ASkippedVideoGivesNothingAndStillMakesThePlayerWait) {
    Open();
    PressOn(kHub, "UI/Ads");
    PressOn(kHub, "AdsPrompt/Yes");
    engine.RunSeconds(3.0);
    Video()->Find("Skip")->GetComponent<platform::Button>()->OnClick({});
    // Three seconds plus twenty runs well past the point where the video would have ended, so a
    // reward given late would be caught.
    engine.RunSeconds(20.0);
    EXPECT_EQ(Profile()._Crystal, kCrystals);
    EXPECT_TRUE(log.HasPart("The ad was skipped before reaching the end."));
    EXPECT_TRUE(Shown("UI/NoAds"));
    EXPECT_EQ(Screen("UI/AlertUI"), nullptr);
}

TEST_F(ShopUITest, FinishedVideosRewardEveryWholeNumberFromSixToFifteenAndNothingElse) {
    Open();
    std::set<std::int64_t> rewards;
    for (int i = 0; i < 400; ++i) {
        const std::int64_t before = Profile()._Crystal;
        // Feeds the result straight to the handler, which avoids playing 400 videos. If the ten
        // amounts are equally likely, the chance that 400 draws miss one of them is about 10 *
        // 0.9^400, far below one in a quadrillion.
        Hub().HandleShowResult(ShowResult::Finished);
        rewards.insert(Profile()._Crystal - before);
    }
    // Equality of the sets fails both for a missing amount and for a stray 5 or 16.
    EXPECT_EQ(rewards, (std::set<std::int64_t>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

}  // namespace
}  // namespace dravel::shop
