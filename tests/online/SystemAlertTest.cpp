// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MyUtil.h"
#include "field/FieldFixture.h"
#include "online/GameFixture.h"
#include "online/SystemAlertSender.h"
#include "online/SystemAlertUI.h"
#include "platform/io/Log.h"

namespace dravel::online {
namespace {

// Tests both ends of the system alert: the display that fetches an alert and shows it, and the
// sender that posts one. Canned HTTP replies replace the server and scripted random numbers decide
// the chance events. The static SystemAlertUI::_ID holds the last alert shown and is shared by all
// displays, so one poll affects the next. The random script has to be queued before the poll that
// uses it.
constexpr const char* kAlertUrl = "http://game.test/Dravel/TXT/SystemAlert_krw.txt";
constexpr const char* kWriteUrl = "http://game.test/Dravel/set_text.php";
// A chance check draws 200 swap positions and one pick.
constexpr int kChanceDraws = 201;

class SystemAlertTest : public test::GameFixture {
  protected:
    SystemAlertTest() {
        InstallServices();
        MakeProfile("Miner");
    }

    // Scripts the 5 % text change not to happen (every swap a no-op, then
    // the last, unset flag).
    void NoTextChange() {
        for (int i = 0; i < kChanceDraws; ++i) engine.GetRandom().Script(99.0);
    }
    // Opens one display for the reply and lets its fetch finish.
    SystemAlertUI& Poll(const std::string& reply) {
        http().SetReply(kAlertUrl, reply);
        auto& display =
            *engine.Instantiate("UI/SystemAlertUI", mainUI)->GetComponent<SystemAlertUI>();
        // Counted after the display is made, since earlier polls in the same test have already
        // added requests for this address. The wait ends only when a further request has gone out
        // and no reply is outstanding; the step after it gives the display a turn to act on the
        // reply.
        const size_t before = SentTo(kAlertUrl);
        EXPECT_TRUE(StepUntil([&] { return SentTo(kAlertUrl) > before && http().Pending() == 0; }));
        engine.Step();
        return display;
    }
    static bool Shown(const SystemAlertUI& display) { return display._UI->ActiveSelf(); }
};

TEST_F(SystemAlertTest, ShowsANewAlertOnceAndNeverTheOwnOrTheSameTwice) {
    NoTextChange();
    SystemAlertUI& first = Poll(R"({"ID":7,"Nick":"Rocky","Text":"Rocky enchanted +7"})");
    EXPECT_TRUE(Shown(first));
    EXPECT_EQ(first._NickLabel->Text(), "From Rocky");
    EXPECT_EQ(first._TextLabel->Text(), "Rocky enchanted +7");
    EXPECT_EQ(SystemAlertUI::_ID, 7);

    // Every poll makes a fresh display, so only the shared ID can tell it that alert 7 has been
    // shown already.
    for (int poll = 0; poll < 2; ++poll) {
        NoTextChange();
        EXPECT_FALSE(Shown(Poll(R"({"ID":7,"Nick":"Rocky","Text":"Rocky enchanted +7"})")));
    }
    NoTextChange();
    // The fixture's profile is called Miner, so this alert is the player's own. It stays hidden
    // and does not move the remembered ID from 7 to 8.
    EXPECT_FALSE(Shown(Poll(R"({"ID":8,"Nick":"Miner","Text":"my own sale"})")));
    EXPECT_EQ(SystemAlertUI::_ID, 7);

    NoTextChange();
    // Neither the order of the keys nor an extra key may keep a valid alert from showing.
    EXPECT_TRUE(Shown(Poll(R"({"Text":"sold","Nick":"Pebble","ID":9,"Extra":true})")));
    EXPECT_EQ(SystemAlertUI::_ID, 9);
}

TEST_F(SystemAlertTest, OneTimeInTwentyTheTextBecomesACrystalReward) {
    // With zeros for all 201 draws the chance check succeeds. The next draw, 3.0, picks from the
    // amounts counted from zero, which gives 1,000 crystals. Only the text is replaced; the
    // sender's name stays.
    for (int i = 0; i < kChanceDraws; ++i) engine.GetRandom().Script(0.0);
    engine.GetRandom().Script(3.0);  // the fourth amount
    SystemAlertUI& display = Poll(R"({"ID":11,"Nick":"Rocky","Text":"Rocky sold ETH"})");
    EXPECT_TRUE(Shown(display));
    EXPECT_EQ(display._TextLabel->Text(), "Reward: 1,000 crystals");
    EXPECT_EQ(display._NickLabel->Text(), "From Rocky");
}

TEST_F(SystemAlertTest, EmptyFailedAndForeignRepliesShowNothing) {
    platform::LogCapture log;
    EXPECT_FALSE(Shown(Poll("")));
    // The HTML page and the object without its closing brace are the two replies counted below as
    // invalid JSON. The others parse but have the wrong shape: an array, an ID that is text, and
    // 4294967296, which is 2 to the power of 32 and one more than 32 bits can hold.
    for (const char* reply :
         {"<html>404 Not Found</html>", "[1,2,3]", R"({"ID":"seven"})", R"({"ID":3,"Nick":"Rocky")",
          R"({"ID":4294967296,"Nick":"Rocky","Text":"beyond 32 bits"})"}) {
        EXPECT_FALSE(Shown(Poll(reply))) << reply;
    }
    EXPECT_EQ(log.Count("SystemAlert_Err: not an alert document: not valid JSON"), 2u);
    EXPECT_TRUE(log.HasPart("SystemAlert_Err: not an alert document: ID"));
    http().SetError(kAlertUrl, "host unreachable");
    auto& display = *engine.Instantiate("UI/SystemAlertUI", mainUI)->GetComponent<SystemAlertUI>();
    StepUntil([&] { return log.HasPart("host unreachable"); });
    EXPECT_FALSE(Shown(display));
    // Still zero, so none of the bad replies left an ID behind that could hide the good alert with
    // ID 5 below.
    EXPECT_EQ(SystemAlertUI::_ID, 0);

    NoTextChange();
    EXPECT_TRUE(Shown(Poll(R"({"ID":5,"Nick":"Rocky","Text":"after the bad ones"})")));
}

class SystemAlertOnTheField : public field::testing::FieldTest {};

// The banner shows over the field for its time: it covers none of the price
// board, the ranking, the buff icon and the menu buttons.
TEST_F(SystemAlertOnTheField, BannerCoversNothingOfTheFieldScreen) {
    LoadField(field::testing::kBuffed);
    const platform::GameObject* alert =
        engine.Instantiate("UI/SystemAlertUI", data::MyUtil::GetMainUI());
    ASSERT_NE(alert, nullptr);
    const platform::RenderRect banner = field::testing::UiRect(*alert->Find("UI/Back"));
    const std::vector<const platform::GameObject*> parts = HudParts();
    // Without a minimum, an empty list would let the loop pass with nothing compared.
    ASSERT_GE(parts.size(), 8u);
    for (const platform::GameObject* part : parts) {
        ASSERT_NE(part, nullptr);
        EXPECT_FALSE(banner.Overlaps(field::testing::UiRect(*part)))
            << part->Name() << " of " << part->Parent()->Name();
    }
}

TEST_F(SystemAlertTest, TheDisplayRemovesItselfAfterItsTime) {
    NoTextChange();
    SystemAlertUI& display = Poll(R"({"ID":5,"Nick":"Rocky","Text":"hi"})");
    // The display is gone after its time, so the plain reference must not be used then. The
    // ObjectRef can still be asked and turns false.
    const platform::ObjectRef object(&display.gameObject());
    engine.RunSeconds(7.0);
    EXPECT_FALSE(object);
}

TEST_F(SystemAlertTest, SenderPostsTheAlertDocumentAndLogsTheOutcome) {
    platform::LogCapture log;
    http().SetReply(kWriteUrl, "");
    // This draw becomes the ID of the composed alert, seen as 123 in the posted document; the
    // nickname comes from the profile.
    engine.GetRandom().Script(123.0);
    data::MyUtil::SetSystemAlert(SystemAlertSender::Compose("Miner sold \"BTC\""));
    ASSERT_TRUE(StepUntil([&] { return log.Has("SystemAlert_OK"); }));
    const auto& post = http().Sent().back();
    EXPECT_EQ(post.url, kWriteUrl);
    // The quotes around BTC must arrive escaped, or the document would not be valid JSON for the
    // displays that read it.
    EXPECT_EQ(
        post.form,
        (platform::HttpForm{{"file", "TXT/SystemAlert_krw.txt"},
                            {"data", R"({"ID":123,"Nick":"Miner","Text":"Miner sold \"BTC\""})"}}));

    http().SetError(kWriteUrl, "refused");
    data::MyUtil::SetSystemAlert({1, "Miner", "again"});
    EXPECT_TRUE(StepUntil([&] { return log.Has("SystemAlert_Err"); }));
}

TEST_F(SystemAlertTest, APostOutlivesTheSceneThatSentIt) {
    platform::LogCapture log;
    engine.GetScenes().Register("Next", [](platform::Engine&) {});
    http().SetReply(kWriteUrl, "");
    // Holding the reply keeps the post under way while the scene changes. It is released only in
    // the new scene, so the success line proves that the request was not dropped with the old one.
    http().SetHold(true);
    data::MyUtil::SetSystemAlert({42, "Miner", "sold"});
    engine.Step();
    engine.LoadScene("Next");
    engine.Step();
    http().SetHold(false);
    EXPECT_TRUE(StepUntil([&] { return log.Has("SystemAlert_OK"); }));
}

}  // namespace
}  // namespace dravel::online
