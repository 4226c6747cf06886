// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "field/FieldFixture.h"
#include "field/StoneInfo.h"
#include "field/UserName.h"
#include "platform/physics/CircleCollider.h"
#include "platform/ui/Label.h"

namespace dravel::field {
namespace {

using platform::GameObject;
using testing::FieldTest;

// Follows rocks through their life on the field: batches that appear at spawn points, hits, death
// with its effect, the refill, the coin they show and the distance they keep from portals. The
// list of current rocks is the state the helpers work on: MakeStone adds to it and Die takes from
// it at once. Tests that need exact counts first empty the field with spawning held. The portal
// suite repeats its tests under several fixed seeds.
class Rocks : public FieldTest {
  protected:
    void ClearRocks() {
        // Held first, so that no refill puts rocks back once the engine runs again. The loop ends
        // because Die takes the rock off the list before it returns.
        HoldRockSpawning();
        while (!Stones()._CurrentStoneList.empty()) {
            Stones()._CurrentStoneList.back()->GetComponent<Stone>()->Die();
        }
    }
    // Returns a copy in list order, so killing a rock does not disturb a caller walking the
    // result. The refill test relies on new rocks standing at the end.
    std::vector<Stone*> OnField() {
        std::vector<Stone*> rocks;
        for (const auto& ref : Stones()._CurrentStoneList)
            rocks.push_back(ref->GetComponent<Stone>());
        return rocks;
    }
};

TEST_F(Rocks, FirstBatchStartsWithTwentyToAHundredPercentOfItsHitPoints) {
    InstallServices();
    StoreProfile();
    StartField();
    engine.Step();
    const std::vector<Stone*> first = OnField();
    ASSERT_GE(first.size(), 2u);
    ASSERT_LE(first.size(), 4u);
    for (const Stone* rock : first) {
        // The lower limit is a fifth cut to a whole number, plus one: a maximum of 7 gives 1.4, so
        // 1 + 1 = 2.
        EXPECT_GE(rock->_HP, static_cast<int>(static_cast<float>(rock->_MaxHP) * 0.2f) + 1);
        EXPECT_LE(rock->_HP, rock->_MaxHP);
        EXPECT_FALSE(rock->_Effect->ActiveSelf()) << "the first batch appears without effect";
    }
    ClearRocks();
    Stones().MakeStone(4, true, false);
    for (const Stone* rock : OnField()) {
        EXPECT_EQ(rock->_HP, rock->_MaxHP);
        EXPECT_TRUE(rock->_Effect->ActiveSelf());
    }
}

TEST_F(Rocks, BatchNeverTakesTheFieldBeyondTheMaximum) {
    LoadField();
    ClearRocks();
    Stones()._MaxStoneCount = 5;
    Stones().MakeStone(4, true, false);
    ASSERT_EQ(Stones()._CurrentStoneList.size(), 4u);
    Stones().MakeStone(3, true, false);
    EXPECT_EQ(Stones()._CurrentStoneList.size(), 5u);
}

TEST_F(Rocks, SpawnPointsOfABatchAreDistinctAndNeverRunOut) {
    LoadField();
    const size_t points = Stones().gameObject().ChildCount();
    Stones().SetRandomIndex(3);
    EXPECT_EQ(std::set(Stones()._RandomIndex.begin(), Stones()._RandomIndex.end()).size(), 3u);
    // Five more than there are points: the request is cut down to the points there are, not filled
    // up with repeats.
    Stones().SetRandomIndex(static_cast<int>(points) + 5);
    EXPECT_EQ(std::set(Stones()._RandomIndex.begin(), Stones()._RandomIndex.end()).size(), points);
}

TEST_F(Rocks, RefillFollowsWithinHalfASecondWhenTwoAreLeft) {
    LoadField();
    // Stopped so that its rocks do not blur the counts below.
    Stones().StopRoutine("AutoMakeStone");
    Stones()._MaxStoneCount = 10;
    while (Stones()._CurrentStoneList.size() < 3) Stones().MakeStone(1, false, false);
    while (Stones()._CurrentStoneList.size() > 3) OnField().back()->Die();
    engine.RunSeconds(0.6);
    ASSERT_EQ(Stones()._CurrentStoneList.size(), 3u) << "three left is no refill";

    // Two left is the threshold. The refill adds one to three rocks, hence 3 to 5 afterwards.
    OnField().front()->Die();
    engine.RunSeconds(0.55);
    const size_t now = Stones()._CurrentStoneList.size();
    EXPECT_GE(now, 3u);
    EXPECT_LE(now, 5u);
    const std::vector<Stone*> rocks = OnField();
    // Skips the two survivors at the front. Without a refill the range is empty and any_of gives
    // false, so the test fails rather than reading past the end.
    EXPECT_TRUE(std::any_of(rocks.begin() + 2, rocks.end(),
                            [](const Stone* r) { return r->_Effect->ActiveSelf(); }));
}

TEST_F(Rocks, LastHitPointKillsWithTheDeathEffectInItsPlace) {
    LoadField();
    Stone& rock = StandAtRock();
    rock._HP = 1;
    const glm::vec3 place = rock.transform().Position();
    rock.Hit();
    EXPECT_TRUE(rock._isDie);
    EXPECT_FALSE(rock.gameObject().ActiveSelf());
    EXPECT_TRUE(Stones()._CurrentStoneList.empty()) << "leaves the list at once";
    EXPECT_FALSE(rock._NameUI->ActiveSelf());
    GameObject* dust = nullptr;
    for (GameObject* child : Mgr()._UnitPool->gameObject().Children()) {
        // The pool may hold other copies of the effect, so the right one is found by being active
        // and exactly at the rock's place.
        if (child->Name() == "Die_01(Clone)" && child->ActiveSelf() &&
            child->GetTransform().Position() == place) {
            dust = child;
        }
    }
    ASSERT_NE(dust, nullptr) << "the death effect stands where the rock was";

    // Both calls come after death and must do nothing: the hit points stay 0 instead of going to
    // -1.
    rock.Hit();
    rock.Die();
    EXPECT_EQ(rock._HP, 0) << "a rock in the pool takes no more hits";
    engine.RunSeconds(1.0);
    EXPECT_FALSE(dust->ActiveSelf()) << "the effect puts itself back";
}

TEST_F(Rocks, HitShowsTheBarAndShakesThePicture) {
    LoadField();
    Stone& rock = StandAtRock();
    rock._HP = rock._MaxHP;
    StoneInfo& info = *rock._StoneInfo.Get();
    EXPECT_FALSE(info._UI->ActiveSelf());
    // The draw becomes the sideways shift of the picture, which is back at zero six frames later.
    engine.GetRandom().Script(0.1);
    rock.Hit();
    EXPECT_TRUE(info._UI->ActiveSelf());
    EXPECT_FLOAT_EQ(info._Progress->Value(),
                    static_cast<float>(rock._MaxHP - 1) / static_cast<float>(rock._MaxHP));
    EXPECT_FLOAT_EQ(rock._Body->GetTransform().LocalPosition().x, 0.1f);
    engine.RunFrames(6);
    EXPECT_EQ(rock._Body->GetTransform().LocalPosition(), glm::vec3(0.0f));
}

TEST_F(Rocks, EveryRockOfAnEthStageShowsEth) {
    LoadField({.stage = data::MyCoinType::ETH});
    Stones().MakeStone(3, true, false);
    for (const Stone* rock : OnField()) {
        EXPECT_EQ(rock->_CoinType, data::MyCoinType::ETH);
        for (GameObject* icon : rock->_Icon->Children())
            EXPECT_EQ(icon->ActiveSelf(), icon->Name() == "ETH");
        EXPECT_EQ(rock->_NameUI->Find("Name")->GetComponent<platform::Label>()->Text(), "Ethereum");
    }
}

TEST_F(Rocks, EveryCharacterWithoutATargetInReachMinesTheRock) {
    LoadField();
    Stone& rock = StandAtRock();
    Players()._MaxUserCount = 10;
    Player* bot = Players().MakeAnotherUser({"Digger", "Char_02"});
    ASSERT_NE(bot, nullptr);
    bot->transform().SetPosition(rock.transform().Position());
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(bot->_Target); }, 0.2));
    EXPECT_TRUE(bot->_Target.Is(&rock));
    EXPECT_TRUE(Me()._Target.Is(&rock));

    StepAside();
    engine.RunFrames(2);
    EXPECT_FALSE(Me()._Target) << "leaving the reach clears the target";
}

class RocksBesidePortals : public Rocks, public ::testing::WithParamInterface<uint64_t> {
  protected:
    static float Reach(const GameObject& object) {
        return object.GetComponent<platform::CircleCollider>()->Radius();
    }
};

// A character mining a rock stands anywhere in the rock's reach; none of
// those places may touch a portal, whatever the batches draw.
TEST_P(RocksBesidePortals, NoCharacterMiningARockTouchesAPortal) {
    LoadField();
    // Seeded after loading, so the batches below start from the parameter's own sequence.
    engine.GetRandom().Seed(GetParam());
    const float body = Reach(Me().gameObject());
    const GameObject& portals = *Mgr()._Potal.Get();
    // 200 batches of 4 ask for 800 rocks, which leaves room under the limit of 1,000.
    Stones()._MaxStoneCount = 1000;
    for (int batch = 0; batch < 200; ++batch) Stones().MakeStone(4, false, false);
    for (const Stone* rock : OnField()) {
        const glm::vec3 at = rock->transform().Position();
        for (const GameObject* portal : portals.Children()) {
            const float apart = glm::distance(at, portal->GetTransform().Position());
            // A mining character's centre can lie the rock's reach plus its own radius from the
            // rock, and its edge one radius further. With rock 1.0, portal 1.0 and body 0.5 the
            // centres need 3.0 between them.
            EXPECT_GE(apart, Reach(rock->gameObject()) + Reach(*portal) + 2.0f * body)
                << "rock at (" << at.x << ", " << at.z << ") beside " << portal->Name();
        }
    }
}

// The own character left alone among bots mines for minutes and never
// leaves the field.
TEST_P(RocksBesidePortals, IdleRunNeverLeavesTheField) {
    // Seeded before loading, so that what loading draws follows the seed as well.
    engine.GetRandom().Seed(GetParam());
    data::MyAnotherPlayerDataList roster;
    for (int i = 1; i <= 20; ++i) roster.List.push_back({"Bot" + std::to_string(i), "Char_03"});
    StoreRoster(roster);
    LoadField();
    const Player* mine = &Me();
    // Runs the full 300 s unless the field's own unit is no longer this player; the address is
    // compared, not read.
    const bool left = RunUntil([&] { return !Mgr()._MyUnit.Is(mine); }, 300.0);
    EXPECT_FALSE(left) << "the own character walked into a portal at " << engine.GetClock().Time()
                       << " s";
}

INSTANTIATE_TEST_SUITE_P(, RocksBesidePortals, ::testing::Values(1u, 3u, 24u, 26u));

}  // namespace
}  // namespace dravel::field
