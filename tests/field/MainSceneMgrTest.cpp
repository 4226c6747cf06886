// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>

#include "data/MyUtil.h"
#include "field/FieldFixture.h"
#include "platform/input/Input.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/SceneRenderer.h"

namespace dravel::field {
namespace {

using platform::GameObject;
using testing::FieldTest;
using testing::ProfileSpec;

// Drives a running field through its mining button, stress meter, durability display, backgrounds,
// loading cover and error screen, and checks the state and labels that result. Tests that need no
// special setup call LoadField; the others install the services, store a profile, set the replies
// and only then call StartField. Press scripts the random draws, so the outcome of a hit is known
// to the digit. Time passes only when a test steps the engine, directly or through RunUntil, which
// runs until its condition holds or its time limit ends.
class MiningButton : public FieldTest {
  protected:
    // The draws of one accepted press, in the order the press makes them: the
    // rock's first shake offset, the coin factor, the coin label's two
    // offsets, then the stress added.
    void Press(double stress) {
        // The draws are handed out in script order, so the stress has to stay last: a press that
        // makes one draw more or less shifts the values after it.
        for (double draw : {0.0, 0.5, 0.0, 0.0, stress}) engine.GetRandom().Script(draw);
        Mgr().TouchMiningBtn();
        // A refused press leaves scripted draws behind; dropping them keeps them from feeding
        // whatever the field draws next.
        engine.GetRandom().ClearScript();
    }
};

TEST_F(MiningButton, HitsAtOnceThenIgnoresPressesWithinItsLockTime) {
    LoadField();
    Stone& rock = StandAtRock();
    rock._HP = 10;
    Press(2.0);
    EXPECT_EQ(rock._HP, 9);
    EXPECT_FLOAT_EQ(Mgr()._Stress, 2.0f);
    EXPECT_TRUE(Mgr()._LimitMining);

    // No step runs between the two presses, so the lock cannot have run out yet.
    Press(2.0);
    EXPECT_EQ(rock._HP, 9) << "a press inside the lock time hits nothing";
    EXPECT_FLOAT_EQ(Mgr()._Stress, 2.0f) << "and adds no stress";

    ASSERT_TRUE(RunUntil([&] { return !Mgr()._LimitMining; }, Mgr()._MiningBtnLimitTime + 0.1));
    // The meter may have fallen during the wait, so it is read anew rather than taken as 2.0.
    const float before = Mgr()._Stress;
    Press(1.5);
    EXPECT_EQ(rock._HP, 8);
    EXPECT_FLOAT_EQ(Mgr()._Stress, before + 1.5f);
}

TEST_F(MiningButton, WithNoRockInReachShowsOneNoticeAndStillLocks) {
    LoadField();
    StandAtRock();
    StepAside();
    // The step lets the field notice the move; the next line requires that the target is gone.
    engine.Step();
    ASSERT_FALSE(Me()._Target);
    Mgr().TouchMiningBtn();
    // Lifts the lock by hand, so that it cannot be the reason why the second press adds no further
    // notice.
    Mgr()._LimitMining = false;
    Mgr().TouchMiningBtn();
    EXPECT_EQ(Me()._State, data::MyPlayerState::Move);
    EXPECT_EQ(Mgr()._Stress, 0.0f);
    int notices = 0;
    // The comparison yields 0 or 1, so the sum is the number of children with that name.
    for (GameObject* child : Mgr()._MainUI->Children()) notices += child->Name() == "NoStone";
    EXPECT_EQ(notices, 1);
}

// The scripted 3.1 on top of 98.0 carries the meter to 101.1: it may pass 100, and crossing it is
// what raises the cover.
TEST_F(MiningButton, FullStressLocksUntilTheMeterIsBackAtHalf) {
    LoadField();
    StandAtRock()._HP = 100;
    Mgr()._Stress = 98.0f;
    Press(3.1);
    EXPECT_NEAR(Mgr()._Stress, 101.1f, 1e-4);
    GameObject& cover = *Mgr()._LockActionBtn.Get();
    EXPECT_TRUE(cover.ActiveSelf());
    EXPECT_EQ(Sounds().Count("Fail_01"), 1u);

    // The meter loses 0.25 a step; 205 steps bring 101.1 to 49.85.
    int frames = 0;
    // The comma expression counts a frame while the cover is up and still yields false, so the run
    // goes on. After 204 steps the meter stands at 50.1, and one step later it is below 50.
    ASSERT_TRUE(RunUntil([&] { return !cover.ActiveSelf() || (++frames, false); }, 6.0));
    EXPECT_LE(Mgr()._Stress, 50.0f);
    EXPECT_GT(Mgr()._Stress, 49.5f);
    EXPECT_NEAR(frames, 205, 2);
}

// The own character mines a rock from right below it, the worst side: the
// rock's name and bar, the character's name and mining bar and the coins of
// the hit, drawn half a unit nearer than usual, all stay clear of each other.
TEST_F(MiningButton, LabelsOfAMiningCharacterAndItsRockNeverOverlap) {
    platform::NullRenderer renderer;
    platform::SceneRenderer scene{renderer};
    // With the hook in place the engine's steps also draw the scene, into a renderer that records
    // its commands instead of showing them.
    engine.AddHook(scene);
    LoadField();
    Stone& rock = StandAtRock();
    rock._HP = 100;
    // Up on the screen is +z, so taking 1.6 off z puts the character right below the rock. The
    // assertion after the step makes sure that the rock is still in reach.
    Me().transform().SetPosition(rock.transform().Position() - glm::vec3(0.0f, 0.0f, 1.6f));
    engine.Step();
    ASSERT_TRUE(Me()._Target.Is(&rock));
    // Press cannot serve here because it fixes both label offsets at 0.0; the -0.5 is the second
    // offset of the coin label.
    for (double draw : {0.0, 0.5, 0.0, -0.5, 1.0}) engine.GetRandom().Script(draw);
    Mgr().TouchMiningBtn();
    engine.GetRandom().ClearScript();
    engine.Step();
    // The scene and its renderer are locals and die before the fixture's engine, so the hook has
    // to go before the test ends.
    engine.RemoveHook(scene);

    std::vector<platform::RenderRect> labels;
    for (const auto& c : renderer.Commands()) {
        // Texts are picked by their exact content, except for the coins, whose amount varies and
        // which are known by the leading "+ ".
        const bool text = c.kind == platform::NullRenderer::Command::Kind::Text &&
                          (c.name == testing::kNick || c.name == "Bitcoin" || c.name == "BTC" ||
                           c.name.starts_with("+ "));
        if (text || c.name == "Bar_Back") labels.push_back(c.rect);
    }
    // Without the exact count, labels that were never drawn would let the overlap check pass with
    // nothing to compare.
    ASSERT_EQ(labels.size(), 6u) << "name, mining bar, coins and title, rock name and bar";
    for (size_t i = 0; i < labels.size(); ++i) {
        // Starting at i + 1 compares each pair once and no label with itself: 15 pairs for six
        // labels.
        for (size_t j = i + 1; j < labels.size(); ++j) {
            EXPECT_FALSE(labels[i].Overlaps(labels[j]))
                << "at " << labels[i].y << " and " << labels[j].y;
        }
    }
}

// The parameter seeds the random generator, so each instance plays through its own repeatable
// series of stress draws.
class PressingFlatOut : public MiningButton, public ::testing::WithParamInterface<uint64_t> {};

// Pressing on every frame is as fast as anyone can press: the meter must
// outrun its decay and lock the button within 10 to 20 seconds.
TEST_P(PressingFlatOut, FillsTheStressMeterWithinTenToTwentySeconds) {
    LoadField();
    // A hit takes one HP, so this rock outlasts the run and the presses never lack a target.
    StandAtRock()._HP = 1'000'000;
    engine.GetRandom().Seed(GetParam());
    const double start = engine.GetClock().Time();
    GameObject& cover = *Mgr()._LockActionBtn.Get();
    // The condition itself presses the button, then looks at the cover. The limit of 30 s lies
    // above the 20 s allowed, so a meter that fills too slowly still gets its time measured and
    // fails on that.
    ASSERT_TRUE(RunUntil(
        [&] {
            Mgr().TouchMiningBtn();
            return cover.ActiveSelf();
        },
        30.0))
        << "the meter peaked below 100 (now " << Mgr()._Stress << ")";
    const double filled = engine.GetClock().Time() - start;
    EXPECT_GE(filled, 10.0);
    EXPECT_LE(filled, 20.0);
}

INSTANTIATE_TEST_SUITE_P(, PressingFlatOut, ::testing::Values(1u, 2u, 3u, 4u));

// One way for a hit to cost no stress: the buff is on, or the hit takes the last use of the
// pickaxe. The durability is what the second pickaxe has left before the press, and the name
// becomes the suffix of the test name.
struct StressFreePress {
    const char* name;
    bool noStressBuff;
    std::int32_t durability;
};

class StressFree : public MiningButton, public ::testing::WithParamInterface<StressFreePress> {};

TEST_P(StressFree, PressHitsButAddsNoStress) {
    const StressFreePress& c = GetParam();
    // currentPickaxe counts from 0, so 1 selects Pickaxe_02, the one that carries the durability
    // of the case.
    LoadField({.pickaxes = {{"Pickaxe_01", 0, -1}, {"Pickaxe_02", 0, c.durability}},
               .currentPickaxe = 1});
    if (c.noStressBuff)
        data::MainSceneLink::currentBuff = [] { return data::MyBuffType::NoStress; };
    Stone& rock = StandAtRock();
    rock._HP = 10;
    // Scripts a stress of 4.0, which would show on the meter if the press counted it.
    Press(4.0);
    EXPECT_EQ(rock._HP, 9);
    EXPECT_EQ(Mgr()._Stress, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(, StressFree,
                         ::testing::Values(StressFreePress{"NoStressBuff", true, 200},
                                           StressFreePress{"PickaxeWornOutByTheHit", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The text is compared only when the display is shown. A durability of -1 hides it, while 0 still
// shows "0.0%".
struct DurabilityCase {
    std::int32_t left;
    bool shown;
    const char* text;
};

class DurabilityDisplay : public FieldTest, public ::testing::WithParamInterface<DurabilityCase> {};

// Pickaxe_02 has 300 uses in the table.
TEST_P(DurabilityDisplay, ShowsUsesLeftOfTheTableDurability) {
    const DurabilityCase& c = GetParam();
    LoadField(
        {.pickaxes = {{"Pickaxe_01", 0, -1}, {"Pickaxe_02", 0, c.left}}, .currentPickaxe = 1});
    Mgr().ReloadDurabilityInfo();
    EXPECT_EQ(Mgr()._DurabilityUI->ActiveSelf(), c.shown);
    if (c.shown) {
        EXPECT_EQ(Mgr()._DurabilityLabel->Text(), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(, DurabilityDisplay,
                         ::testing::Values(DurabilityCase{-1, false, ""},
                                           DurabilityCase{100, true, "33.3%"},
                                           DurabilityCase{300, true, "100.0%"},
                                           DurabilityCase{0, true, "0.0%"}));

class FieldStart : public FieldTest {};

TEST_F(FieldStart, BasicPickaxeKeepsTheDurabilityHiddenAfterPresses) {
    LoadField();
    StandAtRock()._HP = 10;
    Mgr().TouchMiningBtn();
    EXPECT_FALSE(Mgr()._DurabilityUI->ActiveSelf());
}

TEST_F(FieldStart, CountsPickaxeRowsUpToTheFirstMissingOne) {
    EXPECT_EQ(MainSceneMgr::GetPickaxeDbCount(), 10);
    data::Player_DB twoRows;
    // Takes the first two rows before Set puts the short table in place of the one they are read
    // from.
    twoRows.Rows = {data::G2U::_Player_DB->Rows[0], data::G2U::_Player_DB->Rows[1]};
    data::G2U::Set(twoRows, *data::G2U::_Config_DB);
    EXPECT_EQ(MainSceneMgr::GetPickaxeDbCount(), 2);
    // The tables are static and outlive this test; without the reload, later tests would find only
    // two pickaxe rows.
    data::G2U::Load(DRAVEL_ASSET_DIR);
}

struct BackgroundCase {
    data::MyCoinType stage;
    const char* shown;
    const char* hidden;
};

class StageBackground : public FieldTest, public ::testing::WithParamInterface<BackgroundCase> {};

// No replies are set up and a single step is enough, so the choice rests on the stored stage and
// does not wait for loading.
TEST_P(StageBackground, ShowsTheBackgroundOfTheStageCoin) {
    const BackgroundCase& c = GetParam();
    InstallServices();
    StoreProfile({.stage = c.stage});
    StartField();
    engine.Step();
    GameObject* bg = engine.GetWorld().FindByName("BG");
    EXPECT_TRUE(bg->Find(c.shown)->ActiveSelf());
    EXPECT_FALSE(bg->Find(c.hidden)->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(, StageBackground,
                         ::testing::Values(BackgroundCase{data::MyCoinType::XRP, "Forest", "Cave"},
                                           BackgroundCase{data::MyCoinType::ETC, "Cave", "Forest"},
                                           BackgroundCase{data::MyCoinType::BTC, "Forest",
                                                          "Cave"}));

TEST_F(FieldStart, BottomBarShowsMoneyAndCrystals) {
    LoadField();
    Profile()._Money = 1234567.8;
    Mgr().ReloadMyInfoUI();
    // The amount is rounded, not cut: 1234567.8 shows as 1,234,568.
    EXPECT_EQ(Mgr()._MyMoneyLabel->Text(), "1,234,568");
    EXPECT_EQ(Mgr()._MyTotalMoneyLabel->Text(), "1,234,568");
    EXPECT_EQ(Mgr()._CrystalLabel->Text(), "1,234 crystals");
    const GameObject& bar = *Mgr().gameObject().Find("Bot");
    EXPECT_EQ(bar.Find("TotalCaption")->GetComponent<platform::Label>()->Text(), "Total");
    EXPECT_EQ(bar.Find("MoneyCaption")->GetComponent<platform::Label>()->Text(), "Money");
}

TEST_F(FieldStart, LoadingWaitsForEveryPrice) {
    InstallServices();
    StoreProfile();
    ServeAll();
    // Has to follow ServeAll, which would otherwise put a good reply back for this address.
    Http().SetError(std::string(testing::kMarketUrl) + "market/xrp-krw", "refused");
    StartField();
    engine.RunSeconds(6.0);
    EXPECT_EQ(Mgr()._CoinExchangeRate._XRP, 0.0);
    EXPECT_TRUE(Mgr()._LoadingUI) << "one price still 0 keeps the cover";
    EXPECT_FALSE(Mgr()._MyUnit);

    // The board refreshes every price at 14 s; the field loads once XRP is in.
    Http().SetReply(std::string(testing::kMarketUrl) + "market/xrp-krw",
                    testing::MarketPage("700"));
    // Six seconds have passed, so the 12 s allowed reach to 18 s and take in the refresh at 14 s.
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 12.0));
    EXPECT_TRUE(Mgr()._MyUnit);
}

// An address that refuses to answer, and the words by which the notice calls it. Two addresses
// share "the game server".
struct SilentService {
    std::string url;
    const char* name;
};

class MissingReply : public FieldTest, public ::testing::WithParamInterface<SilentService> {
  protected:
    // Reads through the loading cover, so it may be called only while the cover exists; the test
    // asserts that first.
    std::string Notice() {
        return Mgr()._LoadingUI.Get()->Find("Notice")->GetComponent<platform::Label>()->Text();
    }
};

TEST_P(MissingReply, KeepsTheCoverNamesTheServiceAndLoadsOnceItAnswers) {
    InstallServices();
    StoreProfile();
    ServeAll();
    Http().SetError(GetParam().url, "refused");
    StartField();
    // A day must come from the server, not from the stored profile.
    Profile()._ToDay.reset();
    engine.RunSeconds(6.0);
    EXPECT_TRUE(Mgr()._LoadingUI);
    EXPECT_FALSE(Mgr()._MyUnit);
    // The notice holds back at first: it is still empty after 6 s and must be there after 11 s.
    EXPECT_EQ(Notice(), "");

    engine.RunSeconds(5.0);
    ASSERT_TRUE(Mgr()._LoadingUI);
    EXPECT_EQ(Notice(),
              std::string("No answer from ") + GetParam().name + ". The game keeps trying.");
    // Replaces the error with a good reply. Nothing starts the field again, so it can only load if
    // the request is repeated.
    ServeAll();
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 11.0)) << "the request is tried again";
    EXPECT_TRUE(Mgr()._MyUnit);
}

INSTANTIATE_TEST_SUITE_P(
    , MissingReply,
    ::testing::Values(
        SilentService{std::string(testing::kGameUrl) + "get_php.php", "the game server"},
        SilentService{std::string(testing::kGameUrl) + "TXT/AnotherUserData.txt",
                      "the game server"},
        SilentService{std::string(testing::kRateUrl) + "krw/", "the exchange rate page"},
        SilentService{std::string(testing::kMarketUrl) + "market/btc-krw", "the coin market"}));

TEST_F(FieldStart, BackKeyOpensOneSettingsMenuOnceLoaded) {
    int made = 0;
    // This builder makes no menu and just counts how often the template is built.
    engine.GetTemplates().Register("UI/EtcMenuUI/EtcMenuUI", [&](GameObject&) { ++made; });
    InstallServices();
    StoreProfile();
    ServeAll();
    StartField();
    // The release gets a step of its own, so that the next call counts as a new key press and not
    // as a key still held.
    auto back = [&] {
        engine.GetInput().PressKey(platform::Key::Escape);
        engine.Step();
        engine.GetInput().ReleaseKey(platform::Key::Escape);
        engine.Step();
    };
    back();
    EXPECT_EQ(made, 0) << "not while the loading cover is up";
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5.0));
    back();
    back();
    EXPECT_EQ(made, 1);
}

TEST_F(FieldStart, NoRouteToRemoteServicesOpensOneServerErrorScreen) {
    InstallServices("http://game.example.net/Dravel/", [] { return false; });
    StoreProfile();
    StartField();
    // Several frames, so that a screen opened anew on each frame would show up in the count.
    engine.RunFrames(5);
    int screens = 0;
    for (GameObject* child : Mgr()._MainUI->Children())
        screens += child->Name() == "ServerErr_UI(Clone)";
    EXPECT_EQ(screens, 1);
    EXPECT_EQ(engine.GetClock().TimeScale(), 0.0f);
}

// The route check fails here just as in the test before; the loopback address alone makes the
// difference.
TEST_F(FieldStart, LoopbackServicesNeverOpenTheServerErrorScreen) {
    InstallServices(testing::kGameUrl, [] { return false; });
    StoreProfile();
    StartField();
    engine.RunFrames(5);
    EXPECT_EQ(Mgr()._MainUI->Find("ServerErr_UI(Clone)"), nullptr);
}

}  // namespace
}  // namespace dravel::field
