// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/G2U.h"
#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "field/BuffIcon.h"
#include "field/BuffMgr.h"
#include "field/FieldFixture.h"
#include "platform/ui/Label.h"

namespace dravel::field {
namespace {

using data::MyBuffType;
using platform::GameObject;
using testing::FieldTest;

// Drives timed buffs through the loaded field and checks the icon, the count on it, the seconds in
// the profile and the effect on play together. The tests start with LoadField, since GiveBuff
// needs the scene's BuffMgr and a current character in the profile. GiveBuff writes type and
// seconds into that character and remakes the icon; frames then run the countdown, and the helpers
// read back what the icon shows. An icon that is gone marks the end of a buff here, so several
// tests wait for it before checking that the effect has stopped.
class BuffMgrTest : public FieldTest {
  protected:
    // Gives the current character a buff and remakes the icon, as the shop
    // does after a re-roll.
    void GiveBuff(MyBuffType type, std::int32_t seconds) {
        data::MyUtil::GetCurrentCharData()._BuffData = {type, seconds};
        BuffMgr::Singleton->ReloadBuff();
    }
    // Looked up anew on every call, because the countdown can remove the icon between two frames.
    // Null means there is no icon.
    GameObject* Icon() {
        BuffIcon* icon = BuffMgr::Singleton->_BuffIcon.Get();
        return icon != nullptr ? &icon->gameObject() : nullptr;
    }
    // A missing icon gives "gone" instead of a failure, so its removal shows up as one more change
    // of the text.
    std::string Count() {
        GameObject* icon = Icon();
        return icon != nullptr ? icon->Find("Count")->GetComponent<platform::Label>()->Text()
                               : "gone";
    }
    // Returns all the active pictures, so a second one left on fails the comparison as well.
    std::vector<std::string> ShownPictures(const GameObject& icon) {
        std::vector<std::string> shown;
        for (const GameObject* picture : icon.Find("Icon")->Children()) {
            if (picture->ActiveSelf()) shown.push_back(picture->Name());
        }
        return shown;
    }
};

TEST_F(BuffMgrTest, CountsDownOnTheProfileAndActsWhileTheIconLasts) {
    LoadField();
    GiveBuff(MyBuffType::MoveSpeedUp, 3);
    engine.Step();
    ASSERT_NE(Icon(), nullptr);
    EXPECT_EQ(ShownPictures(*Icon()), std::vector<std::string>{"1"});

    // Each change of the count, with the game time it showed up at.
    const double start = engine.GetClock().Time();
    // Three seconds were given, yet the list starts at "2": the first second comes off with the
    // first frame. "0" also stays up for a second and still acts, which makes three full seconds.
    std::vector<std::pair<std::string, bool>> seen{
        {Count(), data::MyUtil::CheckCurrentBuff(MyBuffType::MoveSpeedUp)}};
    std::vector<double> at{0.0};
    RunUntil(
        [&] {
            if (Count() != seen.back().first) {
                seen.emplace_back(Count(), data::MyUtil::CheckCurrentBuff(MyBuffType::MoveSpeedUp));
                at.push_back(engine.GetClock().Time() - start);
            }
            // Tested after the recording above, so "gone" is in the list before the run stops.
            return Icon() == nullptr;
        },
        4.0);
    const std::vector<std::pair<std::string, bool>> expected{
        {"2", true}, {"1", true}, {"0", true}, {"gone", false}};
    EXPECT_EQ(seen, expected);
    ASSERT_EQ(at.size(), 4u);
    for (size_t i = 1; i < at.size(); ++i) {
        // Changes are seen at frame ends, so a gap may miss a full second by about a frame.
        EXPECT_NEAR(at[i] - at[i - 1], 1.0, 1.5 * platform::Engine::kFrameDelta) << i;
    }
    EXPECT_EQ(data::MyUtil::GetCurrentCharData()._BuffData._LateBuffTime, 0);
    EXPECT_FALSE(data::MyUtil::CheckCurrentBuff(MyBuffType::MoveSpeedUp));
    EXPECT_EQ(engine.GetWorld().FindPath("UI Root/BuffMgr/Pos")->ChildCount(), 0u);
}

TEST_F(BuffMgrTest, ABuffWithNoTimeLeftRemovesItsIconAtOnce) {
    LoadField();
    GiveBuff(MyBuffType::NoStress, 0);
    engine.RunFrames(2);
    EXPECT_EQ(Icon(), nullptr);
    // The profile still names NoStress, so the type alone must not make a buff count.
    EXPECT_FALSE(data::MyUtil::CheckCurrentBuff(MyBuffType::NoStress));
}

TEST_F(BuffMgrTest, TheCountdownFollowsItsCharacterWhenTheListGrowsAndTheCurrentOneChanges) {
    LoadField();
    GiveBuff(MyBuffType::MiningPowerUp, 100);
    engine.Step();
    // A character bought in the shop: the list may move in memory.
    for (int i = 0; i < 8; ++i)
        Profile()._CharDataList.push_back({"Char_02", 0, {MyBuffType::NoStress, 50}});
    // Half a second past a tick, so a frame more or less does not matter: 100 drops to 99 at the
    // start and to 98 after one second.
    engine.RunSeconds(1.5);
    EXPECT_EQ(Profile()._CharDataList[0]._BuffData._LateBuffTime, 98);
    EXPECT_TRUE(data::MyUtil::CheckCurrentBuff(MyBuffType::MiningPowerUp));

    // There is no GiveBuff for this character: the switch itself has to bring up its icon and
    // start its count, 50 to 49 to 48.
    Profile()._CurrentCharIndex = 1;
    Players().MakeMyPlayer();
    engine.RunSeconds(1.5);
    EXPECT_TRUE(data::MyUtil::CheckCurrentBuff(MyBuffType::NoStress));
    EXPECT_EQ(Profile()._CharDataList[1]._BuffData._LateBuffTime, 48);
    EXPECT_EQ(Profile()._CharDataList[0]._BuffData._LateBuffTime, 98)
        << "the old character keeps its seconds";
    // One child means the old character's icon was taken away, not left beside the new one.
    EXPECT_EQ(engine.GetWorld().FindPath("UI Root/BuffMgr/Pos")->ChildCount(), 1u);
}

TEST_F(BuffMgrTest, ADisplayOnlyIconShowsItsPictureAndNeverCounts) {
    LoadField();
    // Zero seconds clears the manager's own icon, so nothing else can count during the test.
    GiveBuff(MyBuffType::MiningSpeedUp, 0);
    engine.RunFrames(2);
    ASSERT_EQ(Icon(), nullptr);
    GameObject* shown =
        data::SimpleScript::MakeObjectWithParent("UI/BuffIcon", Mgr()._MainUI.Get());
    shown->GetComponent<BuffIcon>()->SetSprite(MyBuffType::FreeSellCharge);
    // Gives a wrongly counting icon something to take from; the seconds must still be 5 at the
    // end.
    data::MyUtil::GetCurrentCharData()._BuffData._LateBuffTime = 5;
    engine.RunSeconds(2.0);
    // Looks the object up by id first, because the pointer would dangle if the icon had removed
    // itself.
    ASSERT_NE(engine.GetWorld().Find(shown->Id()), nullptr);
    EXPECT_EQ(ShownPictures(*shown), std::vector<std::string>{"3"});
    EXPECT_EQ(shown->Find("Count")->GetComponent<platform::Label>()->Text(), "");
    EXPECT_EQ(data::MyUtil::GetCurrentCharData()._BuffData._LateBuffTime, 5);
}

TEST_F(BuffMgrTest, NoStressSparesTheMeterOnlyWhileItLasts) {
    LoadField();
    StandAtRock()._HP = 100;
    GiveBuff(MyBuffType::NoStress, 1);
    engine.Step();
    float before = Mgr()._Stress;
    Mgr().TouchMiningBtn();
    EXPECT_EQ(Mgr()._Stress, before) << "the press hit the rock without stress";
    // Without this, a press that was ignored would also leave the stress unchanged.
    EXPECT_EQ(Me()._State, data::MyPlayerState::Mining);

    ASSERT_TRUE(RunUntil([&] { return Icon() == nullptr; }, 2.0));
    // Queued after the wait, since draws made by the frames in between could use the values up.
    // The order must match the order of draws within the press.
    engine.GetRandom().Script(0.0);  // the rock's shake
    engine.GetRandom().Script(0.5);  // the coin factor
    engine.GetRandom().Script(0.0);  // the coin label's offsets
    engine.GetRandom().Script(0.0);
    engine.GetRandom().Script(3.0);  // the stress of the press
    before = Mgr()._Stress;
    Mgr().TouchMiningBtn();
    engine.GetRandom().ClearScript();
    EXPECT_FLOAT_EQ(Mgr()._Stress, before + 3.0f);
}

TEST_F(BuffMgrTest, MiningSpeedUpQuickensTheOwnCharacterOnlyWhileItLasts) {
    LoadField();
    StandAtRock()._HP = 100;
    const float table = data::G2U::_Player_DB->GetRow(Me()._CharCode)->_Mining_Speed;
    GiveBuff(MyBuffType::MiningSpeedUp, 1);
    engine.Step();
    ASSERT_TRUE(Me().StartMining());
    EXPECT_FLOAT_EQ(Me()._MiningSpeed, table * 1.25f);

    ASSERT_TRUE(RunUntil([&] { return Icon() == nullptr; }, 2.0));
    // Mining is started again because the speed is checked as set by a start: the table's value
    // times 1.25 with the buff, the plain value after it.
    ASSERT_TRUE(Me().StartMining());
    EXPECT_FLOAT_EQ(Me()._MiningSpeed, table);
}

}  // namespace
}  // namespace dravel::field
