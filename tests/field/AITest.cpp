// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/AI.h"
#include "field/FieldFixture.h"
#include "field/HazardFixture.h"
#include "field/MyController.h"
#include "platform/input/Input.h"

namespace dravel::field {
namespace {

using platform::GameObject;
using testing::BrainDraws;
using testing::HazardTest;
using testing::Heading;
using testing::HeadingGap;

// Checks how a character's brain notices projectiles, turns away from them, sets its mining speed,
// picks targets and leaves the field. Brain and BotMiningSpeed place a bot and projectiles in the
// hazard fixture, and BrainOnTheField loads the full scene with rocks and portals. Random draws
// are scripted before the frame or the Init call that uses them, so their order is part of each
// test. An unscripted draw would let the bot notice or turn by chance.
class Brain : public HazardTest {
  protected:
    // Brings standing projectiles into the sensor one frame apiece, each
    // noticed with a draw of 0 and no turn meanwhile.
    void BringIn(const std::vector<glm::vec3>& offsets) {
        // One projectile a frame gives each its own pair of draws and puts them in the list in the
        // order of the offsets, on which the averaged direction depends.
        for (const glm::vec3& offset : offsets) {
            Projectile(offset);
            engine.GetRandom().Script(0);    // noticed
            engine.GetRandom().Script(-10);  // this frame's turn: none
            Frames(1);
        }
    }
    // Frames in which every turn draw is 9, the largest.
    void TurnFrames(int count) {
        for (int i = 0; i < count; ++i) {
            // Queued again for each frame, because a scripted draw is used up once taken.
            engine.GetRandom().Script(9);
            Frames(1);
        }
    }
};

// One arrangement of projectiles around the bot and the heading it must end up with; the name
// becomes part of the test's name.
struct DodgeCase {
    const char* name;
    std::vector<glm::vec3> offsets;
    float heading;  // degrees; 0 looks along +z (north), 90 east
};

class Dodge : public Brain, public ::testing::WithParamInterface<DodgeCase> {};

// The bot stands still, so that the offsets stay as set.
TEST_P(Dodge, HumanBotTurnsAwayFromTheAveragedOffset) {
    Player& bot = Bot();
    Hold(bot);
    BringIn(GetParam().offsets);
    // If one had been missed, the expected heading would belong to a different set of offsets.
    EXPECT_EQ(BrainOf(bot)._BulletList.size(), GetParam().offsets.size());
    EXPECT_NEAR(HeadingGap(Heading(bot), 0.0f), 0.0f, 0.01f)
        << "draws of 0 or less keep the heading";

    // Two frames are enough to show which way the bot starts to turn. A turn the wrong way round
    // would widen the gap to the way out and fail here, even if the bot got there in the end.
    TurnFrames(2);
    const float early = HeadingGap(Heading(bot), GetParam().heading);
    EXPECT_LT(early, HeadingGap(0.0f, GetParam().heading)) << "turns towards the way out";
    // Leaves ample time to finish the turn, and shows that the bot then holds the heading instead
    // of turning past it.
    TurnFrames(60);
    EXPECT_NEAR(HeadingGap(Heading(bot), GetParam().heading), 0.0f, 0.5f);
}

// The third case tells a running average from a plain one. A plain mean of its three offsets is
// (0,0,0.67), which would send the bot due south at 180 degrees instead of 135.
INSTANTIATE_TEST_SUITE_P(
    , Dodge,
    ::testing::Values(
        DodgeCase{"OneToTheEastSendsItWest", {{4.0f, 0.0f, 0.0f}}, 270.0f},
        // (2,0,0) and (0,0,2) average to (1,0,1): away is south-west.
        DodgeCase{"TwoAverageTheirOffsets", {{2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}}, 225.0f},
        // A third is averaged with the mean of the first two:
        // ((1,0,1) + (-2,0,0)) / 2 = (-0.5,0,0.5), away is south-east.
        DodgeCase{"ALaterOneIsAveragedWithTheEarlierMean",
                  {{2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, {-2.0f, 0.0f, 0.0f}},
                  135.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Brain, HumanBotNoticesAProjectileOnADrawOfZeroAndStopsMining) {
    Player& bot = Bot();
    // Starts out mining and standing still, so that both changes checked at the end can come only
    // from noticing the projectile.
    bot._State = data::MyPlayerState::Mining;
    bot._Go = false;
    AI& brain = BrainOf(bot);
    // Draws of 1 and 2 leave a projectile unnoticed, and the bot goes on mining beside it.
    for (const int draw : {1, 2}) {
        Projectile({3.0f, 0.0f, static_cast<float>(draw)});
        engine.GetRandom().Script(draw);
        Frames(1);
        EXPECT_TRUE(brain._BulletList.empty()) << "draw " << draw;
        EXPECT_EQ(bot._State, data::MyPlayerState::Mining);
    }
    const Bullet& seen = Projectile({-3.0f, 0.0f, 0.0f});
    engine.GetRandom().Script(0);
    engine.GetRandom().Script(-10);
    Frames(1);
    ASSERT_EQ(brain._BulletList.size(), 1u);
    // The two ignored projectiles are still near the bot, so the entry must be the new one and not
    // either of them.
    EXPECT_EQ(brain._BulletList.front().Get(), &seen.gameObject());
    EXPECT_EQ(bot._State, data::MyPlayerState::Move) << "dodging stops the mining";
    EXPECT_TRUE(bot._Go);
}

TEST_F(Brain, ForgetsProjectilesThatLeaveTheSensorOrGoBackToThePool) {
    Player& bot = Bot();
    // Standing still keeps both projectiles inside the sensor until the test itself takes them
    // away.
    bot._Go = false;
    BringIn({{2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}});
    AI& brain = BrainOf(bot);
    ASSERT_EQ(brain._BulletList.size(), 2u);
    // Both are looked up before anything moves, since the list is expected to be empty one frame
    // later.
    GameObject* away = brain._BulletList[0].Get();
    GameObject* pooled = brain._BulletList[1].Get();
    // One projectile leaves by distance and the other by returning to the pool, both before the
    // same frame, so a single frame has to drop two entries for two different reasons.
    away->GetTransform().SetPosition({40.0f, 0.0f, 0.0f});
    pool->Despawn(*pooled);
    Frames(1);
    EXPECT_TRUE(brain._BulletList.empty());
}

TEST_F(Brain, AutoBotNeverNoticesNorDodges) {
    Player& bot = Bot({.aiType = 0});
    bot._State = data::MyPlayerState::Mining;
    bot._Go = false;
    AI& brain = BrainOf(bot);
    ASSERT_EQ(brain._Type, data::AIType::Auto);
    for (const glm::vec3 at : {glm::vec3(4.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 2.0f)}) {
        Projectile(at);
        // The same draws that make a Human bot notice and turn. That nothing happens is therefore
        // due to the bot's type and not to luck.
        engine.GetRandom().Script(0);
        engine.GetRandom().Script(9);
        Frames(1);
    }
    Frames(20);
    EXPECT_TRUE(brain._BulletList.empty());
    EXPECT_EQ(bot._State, data::MyPlayerState::Mining);
    EXPECT_NEAR(HeadingGap(Heading(bot), 0.0f), 0.0f, 0.01f);
}

TEST_F(Brain, InitDrawsTheSensorKindAndLeavingAndFacesNorth) {
    // The type draws select by number: 0 for hiding gives GoToPotal and 3 for the kind gives
    // Human. The fractions in 6.5 and 31.7 show that these values are not cut to whole numbers.
    Player& bot = Bot({.sensorRadius = 6.5f, .hideType = 0, .aiType = 3, .hideCount = 31.7f});
    const AI& brain = BrainOf(bot);
    EXPECT_FLOAT_EQ(brain._SensorRadius, 6.5f);
    EXPECT_EQ(brain._HideType, data::PlayerHideType::GoToPotal);
    EXPECT_EQ(brain._Type, data::AIType::Human);
    EXPECT_FLOAT_EQ(brain._HideCount, 31.7f);
    EXPECT_FALSE(brain._isGoToPotal);
    EXPECT_NEAR(HeadingGap(Heading(bot), 0.0f), 0.0f, 0.01f);
    // With none left over, each scripted value was used. A skipped draw would hand its value to
    // the next question and shift the ones after it.
    EXPECT_EQ(engine.GetRandom().ScriptedLeft(), 0u);
}

// The expected speed is the larger of the draw and the table's 1.9: a draw of 0.3 gives 1.9, while
// 7.5 stays 7.5.
struct SpeedCase {
    const char* name;
    float drawn;
    float expected;
};

class BotMiningSpeed : public HazardTest, public ::testing::WithParamInterface<SpeedCase> {};

// Char_05 mines 1.9 times a second by the table.
TEST_P(BotMiningSpeed, IsTheDrawButNeverBelowTheTableSpeed) {
    const SpeedCase& c = GetParam();
    // A speedWait of 1 makes the next draw due after one second, which is how long the test runs
    // further down.
    Player& bot = Bot({.miningSpeed = c.drawn, .speedWait = 1}, "Char_05");
    const AI& brain = BrainOf(bot);
    EXPECT_FLOAT_EQ(brain._MiningSpeed, c.expected);

    // A second later the routine draws again, by the same rule, for both.
    engine.GetRandom().Script(c.drawn);
    engine.GetRandom().Script(9);
    engine.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(brain._MiningSpeed, c.expected);
    // The brain and the player each hold a speed, and the new draw has to reach both.
    EXPECT_FLOAT_EQ(bot._MiningSpeed, c.expected);
}

INSTANTIATE_TEST_SUITE_P(, BotMiningSpeed,
                         ::testing::Values(SpeedCase{"SlowDrawKeepsTheTableSpeed", 0.3f, 1.9f},
                                           SpeedCase{"DrawAtTheTableSpeed", 1.9f, 1.9f},
                                           SpeedCase{"FastDraw", 7.5f, 7.5f},
                                           SpeedCase{"LargestDraw", 10.0f, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The real field scene: rocks, portals, the own character and its stick.
class BrainOnTheField : public testing::FieldTest {
  protected:
    // Goes through the character's _AI object and follows both pointers unchecked, so the
    // character must already have its brain.
    AI& BrainOf(const Player& character) { return *character._AI->GetComponent<AI>(); }

    // A bot placed by the roster's rules, then its brain started anew with `draws`.
    Player& PlaceBot(const BrainDraws& draws) {
        Players()._MaxUserCount = 10;
        Player* bot = Players().MakeAnotherUser({"Bot", "Char_03"});
        EXPECT_NE(bot, nullptr);
        // Scripted only after the roster has made the bot, so that draws made during placement
        // cannot use these values up; the second Init then starts with the first of them.
        testing::ScriptBrain(engine, draws);
        BrainOf(*bot).Init();
        return *bot;
    }

    // Asks for both an active object and a nickname the roster still knows, so a bot counts as
    // gone as soon as either is lost.
    bool OnField(const Player& character) {
        return character.gameObject().ActiveInHierarchy() &&
               Players().CheckSamePlayer(character._Nick);
    }
};

TEST_F(BrainOnTheField, OwnCharacterWalksToARockAndMinesItWithNoInput) {
    LoadField();
    HoldRockSpawning();
    // The balance has to start at zero, or the wait below would succeed without any mining.
    ASSERT_EQ(Profile()._CoinList._BTC, 0.0);
    // Only the own character's hits earn coins.
    EXPECT_TRUE(RunUntil([&] { return Profile()._CoinList._BTC > 0.0; }, 20.0));

    const float speed = Me()._MiningSpeed;
    // A draw of 10 would raise the speed visibly if it were used. Since it should stay unused, the
    // script is cleared at the end so that no later draw picks it up.
    engine.GetRandom().Script(10.0);
    BrainOf(Me()).SetRandomMiningSpeed();
    EXPECT_FLOAT_EQ(Me()._MiningSpeed, speed) << "the own character's speed is never drawn";
    engine.GetRandom().ClearScript();
}

TEST_F(BrainOnTheField, StickInUseMakesTheBrainForgetItsTargetUntilReleased) {
    LoadField();
    HoldRockSpawning();
    AI& brain = BrainOf(Me());
    // Waits for a target first; otherwise the empty target checked below would prove nothing.
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(brain._Target); }, 1.0));
    engine.GetInput().PressKey(platform::Key::W);
    engine.RunSeconds(0.5);
    // Confirms that the key really reached the stick, so that the lost target can be put down to
    // it.
    EXPECT_TRUE(Me().gameObject().GetComponent<MyController>()->_ControllStart);
    EXPECT_FALSE(brain._Target);
    EXPECT_NE(Me()._State, data::MyPlayerState::Mining);
    engine.GetInput().ReleaseKey(platform::Key::W);
    EXPECT_TRUE(RunUntil([&] { return static_cast<bool>(brain._Target); }, 0.5));
}

TEST_F(BrainOnTheField, BotWithDieVanishesWhereverItIsAfterItsHideCount) {
    LoadField();
    Mgr()._Potal->SetActive(false);  // no portal on the way to take it earlier
    // Taken before the bot is placed, because the hide count runs from the start of its brain.
    const double placed = engine.GetClock().Time();
    Player& bot = PlaceBot({.hideType = 1, .aiType = 0, .hideCount = 30.5f});
    // Stops just short of the limit to show that the bot is still there at 30.4 seconds. It must
    // then vanish within 0.2 seconds, and the last check narrows that to one frame around 30.5.
    ASSERT_TRUE(RunUntil([&] { return engine.GetClock().Time() >= placed + 30.4; }, 31.0));
    EXPECT_TRUE(OnField(bot));
    ASSERT_TRUE(RunUntil([&] { return !OnField(bot); }, 0.2));
    EXPECT_NEAR(engine.GetClock().Time(), placed + 30.5, platform::Engine::kFrameDelta);
}

TEST_F(BrainOnTheField, BotWithGoToPotalWalksIntoAPortalAndVanishes) {
    LoadField();
    Player& bot = PlaceBot({.hideType = 0, .aiType = 0, .hideCount = 2.0f});
    AI& brain = BrainOf(bot);
    // One frame more than the hide count, so that the brain has had a frame in which to act on it.
    engine.RunSeconds(2.0 + platform::Engine::kFrameDelta);
    ASSERT_TRUE(brain._isGoToPotal);
    const GameObject* portal = brain._Target.Get();
    ASSERT_NE(portal, nullptr);
    // Being a child of the portal root is what marks the target as a portal and not a rock.
    EXPECT_EQ(portal->Parent(), Mgr()._Potal.Get());
    const glm::vec3 goal = portal->GetTransform().Position();
    glm::vec3 last{0.0f};
    ASSERT_TRUE(RunUntil(
        [&] {
            // Recorded before the check on each pass, so that it holds the bot's position at the
            // time it was found gone.
            last = bot.transform().Position();
            return !OnField(bot);
        },
        40.0));
    // Compares x and z alone, so a difference in height between bot and portal does not count as
    // distance.
    EXPECT_LT(glm::distance(glm::vec2(last.x, last.z), glm::vec2(goal.x, goal.z)), 2.0f);
}

TEST_F(BrainOnTheField, PortalTargetThatGoesInactiveIsDroppedForARock) {
    LoadField();
    HoldRockSpawning();
    // The short hide count sends the bot towards a portal early, and the target is checked right
    // after, while the bot is still on its way.
    Player& bot = PlaceBot({.hideType = 0, .aiType = 0, .hideCount = 0.5f});
    AI& brain = BrainOf(bot);
    engine.RunSeconds(0.5 + platform::Engine::kFrameDelta);
    GameObject* portal = brain._Target.Get();
    ASSERT_NE(portal, nullptr);
    ASSERT_EQ(portal->Parent(), Mgr()._Potal.Get());
    // Switched off while it is the target: the brain must let go of it and choose again, not keep
    // walking to a portal that is no longer active.
    portal->SetActive(false);
    engine.RunSeconds(0.1);
    const GameObject* next = brain._Target.Get();
    ASSERT_NE(next, nullptr);
    // Having a Stone component proves that the new target is a rock and not another portal.
    EXPECT_NE(next->GetComponent<Stone>(), nullptr);
}

}  // namespace
}  // namespace dravel::field
