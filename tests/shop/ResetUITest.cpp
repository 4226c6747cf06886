// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>

#include "ShopFixture.h"
#include "platform/ads/SponsorInterstitial.h"
#include "platform/ads/SponsorVideo.h"
#include "platform/scene/World.h"
#include "shop/ResetUI.h"

namespace dravel::shop {
namespace {

using data::PotalType;
using platform::GameObject;
using testing::ShopTest;

// Drives the reset screen through its whole course: the portal, the confirmation bar, the
// countdown, the ad and the reload of the field, along with the ways out by cancelling or
// skipping. Open, ReachVideo and Confirm each carry on from the state left by the step before, so
// a test calls Open first. The tests step the engine themselves and read the outcome from the
// screen's labels, the active scene, the log and the profile.
constexpr const char* kReset = "UI/ResetUI";

class ResetUITest : public ShopTest {
  protected:
    // The field loaded and the own character walked into the reset portal.
    ResetUI& Open(const field::testing::ProfileSpec& spec = {}) {
        LoadField(spec);
        QuietBrain();
        WalkInto(Me(), PotalType::Reset);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and a helper that
        // returns a reference can't use it.
        EXPECT_TRUE(RunUntil([&] { return Screen(kReset) != nullptr; }, 1.0));
        engine.Step();
        return Reset();
    }
    ResetUI& Reset() { return *Screen(kReset)->GetComponent<ResetUI>(); }
    bool Shown(std::string_view path) { return ShownAt(kReset, path); }
    GameObject* Card(const char* name) {
        return engine.GetWorld().FindPath(std::string("UI Root/") + name);
    }
    // Steps the confirmation bar until the countdown panel shows.
    void Confirm() {
        // Expects UI/Done to have been pressed already. A failed ASSERT leaves just this helper,
        // not the test that called it.
        ASSERT_TRUE(RunUntil([&] { return Shown("StartReset"); }, 10.0));
    }
    // Confirms and steps through the countdown to the video.
    void ReachVideo() {
        PressOn(kReset, "UI/Done");
        Confirm();
        // The video comes about six seconds after the countdown panel: three of waiting, then one
        // for each of 3, 2 and 1. Seven leaves a second to spare.
        ASSERT_TRUE(RunUntil([&] { return Card(platform::ads::SponsorVideo::kCardName); }, 7.0));
    }
    platform::ads::SponsorVideo& VideoService() {
        return *engine.GetWorld()
                    .FindByName("AdServices")
                    ->GetComponent<platform::ads::SponsorVideo>();
    }
    bool CharacterBack() { return Mgr()._MyUnit && Me().gameObject().ActiveInHierarchy(); }
};

TEST_F(ResetUITest, TheBarTakes201StepsThenThreeSecondsAndACountOfThreeToTheVideo) {
    Open();
    EXPECT_FALSE(CharacterBack());
    PressOn(kReset, "UI/Done");
    EXPECT_TRUE(Shown("WarningUI"));
    EXPECT_EQ(TextAt(kReset, "WarningUI/UI/Value"), "0%");
    Confirm();
    EXPECT_EQ(Reset().ConfirmSteps(), 201);
    EXPECT_FALSE(Shown("WarningUI"));
    // The label is read although its panel is hidden by now, since TextAt looks at the text and
    // not at visibility.
    EXPECT_EQ(TextAt(kReset, "WarningUI/UI/Value"), "100%");

    const char* video = platform::ads::SponsorVideo::kCardName;
    engine.RunSeconds(2.9);
    EXPECT_EQ(TextAt(kReset, "StartReset/Count"), "");
    for (const char* count : {"3", "2", "1"}) {
        // Samples fall a tenth of a second past each change: 2.9 + 0.2 = 3.1 for "3", then 4.1 and
        // 5.1.
        engine.RunSeconds(count[0] == '3' ? 0.2 : 1.0);
        EXPECT_EQ(TextAt(kReset, "StartReset/Count"), count);
        EXPECT_EQ(Card(video), nullptr);
    }
    engine.RunSeconds(1.0);
    EXPECT_NE(Card(video), nullptr);
}

TEST_F(ResetUITest, CancellingTheBarStopsItAndConfirmingAgainStartsItOver) {
    Open();
    PressOn(kReset, "UI/Done");
    engine.RunFrames(60);
    PressOn(kReset, "WarningUI/UI/Cancel");
    EXPECT_FALSE(Shown("WarningUI"));
    const std::string stopped = TextAt(kReset, "WarningUI/UI/Value");
    engine.RunSeconds(10.0);
    EXPECT_FALSE(Shown("StartReset"));
    EXPECT_EQ(TextAt(kReset, "WarningUI/UI/Value"), stopped);
    // Without this a bar that had run to its end would pass too, as its text would also stay the
    // same.
    EXPECT_NE(stopped, "100%");

    PressOn(kReset, "UI/Done");
    EXPECT_EQ(TextAt(kReset, "WarningUI/UI/Value"), "0%");
    Confirm();
    // 201 again, so the count restarted instead of adding to the cancelled run.
    EXPECT_EQ(Reset().ConfirmSteps(), 201);
}

TEST_F(ResetUITest, CancellingTheScreenPutsTheCharacterBack) {
    Open();
    PressOn(kReset, "UI/Cancel");
    engine.Step();
    EXPECT_EQ(Screen(kReset), nullptr);
    EXPECT_TRUE(CharacterBack());
}

TEST_F(ResetUITest, ASkippedVideoBringsTheCharacterBackAtOnce) {
    Open();
    ReachVideo();
    Card(platform::ads::SponsorVideo::kCardName)
        ->Find("Skip")
        ->GetComponent<platform::Button>()
        ->OnClick({});
    EXPECT_TRUE(log.HasPart("The ad was skipped before reaching the end."));
    engine.Step();
    EXPECT_TRUE(CharacterBack());
    EXPECT_EQ(Screen(kReset), nullptr);
    EXPECT_EQ(engine.ActiveSceneName(), "MainScene");
}

TEST_F(ResetUITest, AWatchedVideoReloadsTheSameStageAfterSavingTheProfile) {
    // XRP and the paid mode set below differ from a plain load, so a reload that lost either would
    // show.
    Open({.stage = data::MyCoinType::XRP});
    Profile()._IsInstanceMode = true;
    ReachVideo();
    Profile()._Crystal = 77;  // mined and traded since the last save
    engine.RunSeconds(15.1);
    EXPECT_EQ(Stored()._Crystal, "77");
    // MainScene stays active until the reload begins, so ResetScene has to be seen first; waiting
    // for MainScene alone would succeed at once.
    ASSERT_TRUE(RunUntil([&] { return engine.ActiveSceneName() == "ResetScene"; }, 2.0));
    ASSERT_TRUE(RunUntil([&] { return engine.ActiveSceneName() == "MainScene"; }, 2.0));
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5.0));
    EXPECT_EQ(Profile()._StageCoinType, data::MyCoinType::XRP);
    EXPECT_TRUE(Profile()._IsInstanceMode);
    EXPECT_EQ(Profile()._Crystal, 77);
}

TEST_F(ResetUITest, WithNoVideoReadyAnInterstitialStartsAndTheStageResetsAtOnce) {
    Open();
    VideoService().SetReady(false);
    PressOn(kReset, "UI/Done");
    Confirm();
    engine.RunSeconds(6.0);
    ASSERT_NE(Card(platform::ads::SponsorInterstitial::kCardName), nullptr);
    ASSERT_TRUE(RunUntil([&] { return engine.ActiveSceneName() == "ResetScene"; }, 2.0));
    ASSERT_TRUE(RunUntil([&] { return engine.ActiveSceneName() == "MainScene"; }, 2.0));
    engine.Step();
    EXPECT_NE(Card(platform::ads::SponsorInterstitial::kCardName), nullptr)
        << "the interstitial plays on over the new field";
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5.0));
    // No button is pressed here: the interstitial has to end by itself.
    engine.RunSeconds(3.0);
    EXPECT_EQ(Card(platform::ads::SponsorInterstitial::kCardName), nullptr);
}

}  // namespace
}  // namespace dravel::shop
