// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ads/AdServices.h"
#include "platform/ads/SponsorInterstitial.h"
#include "platform/ads/SponsorVideo.h"
#include "platform/engine/EngineFixture.h"
#include "platform/io/Localization.h"
#include "platform/io/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UrlImage.h"

namespace dravel::platform::ads {
namespace {

// Exercises the rewarded video and the interstitial, both shown as cards under the object named
// "UI Root". AdServices::Install sets them up from the settings, and each then needs its own first
// call: Initialize for the video, SetUp for the interstitial. The tests move engine time forward,
// read the countdown from the card's label and collect what each video reports in results. A card
// is looked up by name each time, because it comes and goes with the ad.
class SponsorAds : public platform::testing::EngineTest {
  protected:
    SponsorAds() {
        auto texts = std::make_unique<Localization>(Language::English);
        // The columns are term, Korean and English. With English chosen, a count of 15 reads "15
        // s".
        texts->LoadText("term,ko,en\nAd_Count_01,{0}초,{0} s\n", "test");
        engine.SetLocalization(std::move(texts));
        uiRoot = &Make("UI Root");
    }

    void Install(bool ready, float seconds) {
        Settings settings;
        settings.adsVideoReady = ready;
        settings.adsVideoSeconds = seconds;
        AdServices::Install(engine, settings);
    }
    GameObject* Card(const char* name) { return uiRoot->Find(name); }
    std::string Count(const char* name) {
        return Card(name)->Find("Count")->GetComponent<Label>()->Text();
    }
    // Shows a video and keeps what it reports.
    void Watch() {
        AdServices::Rewarded()->Show("rewardedVideo",
                                     [this](ShowResult result) { results.push_back(result); });
    }

    GameObject* uiRoot = nullptr;
    std::vector<ShowResult> results;
};

TEST_F(SponsorAds, AVideoCountsDownAndFinishesOrIsSkipped) {
    Install(true, 15.0f);
    RewardedVideoService& video = *AdServices::Rewarded();
    EXPECT_FALSE(video.IsReady("rewardedVideo")) << "not before it is initialised";
    video.Initialize("game-1");
    ASSERT_TRUE(video.IsReady("rewardedVideo"));

    Watch();
    engine.Step();
    ASSERT_NE(Card(SponsorVideo::kCardName), nullptr);
    EXPECT_EQ(Count(SponsorVideo::kCardName), "15 s");
    engine.RunSeconds(1.0);
    EXPECT_EQ(Count(SponsorVideo::kCardName), "14 s");
    // The second request is answered with Failed at once, and the running video carries on: its
    // own Finished arrives later as the second entry.
    Watch();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed}) << "one video at a time";
    // Together with the second already run this makes 15.1 s, just past the 15 s length.
    engine.RunSeconds(14.1);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Finished}));
    EXPECT_EQ(Card(SponsorVideo::kCardName), nullptr);

    results.clear();
    Watch();
    engine.RunSeconds(2.0);
    Card(SponsorVideo::kCardName)->Find("Skip")->GetComponent<Button>()->OnClick({});
    // Runs well past the full length to show that a skipped video does not report Finished as
    // well.
    engine.RunSeconds(20.0);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
    EXPECT_EQ(Card(SponsorVideo::kCardName), nullptr);
}

TEST_F(SponsorAds, AVideoTheSettingsCallUnreadyNeverShows) {
    Install(false, 15.0f);
    AdServices::Rewarded()->Initialize("game-1");
    EXPECT_FALSE(AdServices::Rewarded()->IsReady("rewardedVideo"));
    // Initialize has been called, so the refusal comes from the setting alone. The caller still
    // gets an answer, Failed, and is not left waiting.
    Watch();
    engine.Step();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    EXPECT_EQ(Card(SponsorVideo::kCardName), nullptr);
}

TEST_F(SponsorAds, AnInterstitialClosesItselfAndOutlivesASceneChange) {
    Install(true, 15.0f);
    InterstitialService& banner = *AdServices::Interstitial();
    LogCapture log;
    // Showing too early only logs a line; it neither opens a card nor queues one for later.
    banner.Show();
    EXPECT_TRUE(log.HasPart("before it was set up"));
    EXPECT_EQ(Card(SponsorInterstitial::kCardName), nullptr);

    banner.SetUp("unit-1");
    EXPECT_EQ(banner.UnitId(), std::optional<std::string>("unit-1"));
    banner.Show();
    engine.RunSeconds(1.0);
    ASSERT_NE(Card(SponsorInterstitial::kCardName), nullptr);
    // Unlike the video's card, this one has no skip button and goes away by time alone.
    EXPECT_EQ(Card(SponsorInterstitial::kCardName)->Find("Skip"), nullptr);

    // The screens' root of the next scene gets the card for the time left.
    world().Destroy(*uiRoot);
    engine.Step();
    // The old root is destroyed, so the member must point at the new one before Card or Count uses
    // it again.
    uiRoot = &Make("UI Root");
    engine.RunSeconds(0.5);
    ASSERT_NE(Card(SponsorInterstitial::kCardName), nullptr);
    // About one and a half seconds have run by now over both roots. The count goes on from there
    // and does not restart with the new card, so two more seconds are enough to close it.
    EXPECT_EQ(Count(SponsorInterstitial::kCardName), "2 s");
    engine.RunSeconds(2.0);
    EXPECT_EQ(Card(SponsorInterstitial::kCardName), nullptr);
}

// A sponsor the game hands over shows by name and icon; without one the card
// keeps the fixed message and the crystal.
TEST_F(SponsorAds, AVideoShowsItsSponsorOrTheFixedMessage) {
    Install(true, 15.0f);
    auto texts = std::make_unique<Localization>(Language::English);
    texts->LoadText("term,ko,en\nAd_Text_01,x,Fixed\nAd_Offer_01,{0}!,Meet {0}!\n", "test");
    // Replaces the fixture's texts completely, including the countdown term, so this test does not
    // read the count.
    engine.SetLocalization(std::move(texts));
    // SetSponsor is called on the concrete class, so the service pointer is cast down; that is
    // valid only while the installed service is a SponsorVideo.
    auto& video = *static_cast<SponsorVideo*>(AdServices::Rewarded());
    video.Initialize("game-1");
    // The first round has no sponsor and expects the fixed message. The second fills the sponsor's
    // name into the offer text.
    for (const auto& [sponsor, text] :
         {std::pair{std::optional<Sponsor>{}, "Fixed"},
          std::pair{std::optional(Sponsor{"Sky Ferry", "http://cdn.test/sky.png"}),
                    "Meet Sky Ferry!"}}) {
        video.SetSponsor(sponsor);
        Watch();
        engine.Step();
        const GameObject& card = *Card(SponsorVideo::kCardName);
        EXPECT_EQ(card.Find("Text")->GetComponent<Label>()->Text(), text);
        const auto* icon = card.Find("Picture")->GetComponent<UrlImage>();
        EXPECT_EQ(icon != nullptr, sponsor.has_value());
        if (icon != nullptr) {
            EXPECT_EQ(icon->Url(), sponsor->iconUrl);
            EXPECT_EQ(icon->Picture(), "Crystal") << "until the icon has arrived";
        }
        // Only one video can run at a time, so this one has to end before the next round calls
        // Show.
        card.Find("Skip")->GetComponent<Button>()->OnClick({});
        engine.Step();
    }
}

}  // namespace
}  // namespace dravel::platform::ads
