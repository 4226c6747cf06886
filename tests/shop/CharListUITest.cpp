// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopFixture.h"
#include "data/G2U.h"
#include "data/MyUtil.h"
#include "platform/ui/CenterList.h"
#include "platform/ui/Sprite.h"
#include "shop/CharListUI.h"

namespace dravel::shop {
namespace {

using data::MyBuffType;
using data::MyCharData;
using platform::GameObject;
using testing::ShopTest;

// Drives the character shop through its buttons and its centred list, and checks the profile in
// memory, the stored profile, the sounds and the screens that follow. Open loads a field with the
// given characters and waits until the list rests on the current one; tests that buy or equip then
// move the list and press a button of the panel shown for that slot. A press changes the profile
// at once, while saving, closing and opening screens show only after engine.Step, so the checks
// before and after a step are not interchangeable.
constexpr const char* kShop = CharListUI::kPath;
constexpr std::int64_t kCrystals = 1234;  // the stored profile's

// With the default buffTime of 0 the character has a buff kind but no time left on it.
MyCharData::Decryption Owned(const char* code, std::int32_t buffTime = 0) {
    return {code, 0, {MyBuffType::MoveSpeedUp, buffTime}};
}

class CharListUITest : public ShopTest {
  protected:
    // Index `current` must lie within `owned`, as the list is expected to come to rest on it.
    CharListUI& Open(std::vector<MyCharData::Decryption> owned, std::int32_t current = 0) {
        LoadField({.chars = std::move(owned), .currentChar = current});
        OpenScreen(kShop);
        EXPECT_TRUE(RunUntil([&] { return Centred() == static_cast<size_t>(current); }, 2.0));
        // One more frame after the list comes to rest, so that the shop has acted on the centred
        // slot before a test reads its panels.
        engine.Step();
        return Shop();
    }
    CharListUI& Shop() { return *Screen(kShop)->GetComponent<CharListUI>(); }
    GameObject& ListObject() { return *Screen(kShop)->Find("TopUI/Panel/List"); }
    // Empty while the shop is closed, and an empty optional equals no index, so a RunUntil on it
    // can wait through the shop's closing and reopening.
    std::optional<size_t> Centred() {
        if (Screen(kShop) == nullptr) return std::nullopt;
        return ListObject().GetComponent<platform::CenterList>()->CenteredIndex();
    }
    // Both conditions count: the icon must be active and hold exactly one child. The slot must
    // exist, as the found object is used unchecked.
    bool BuffIconShown(std::string_view slot) {
        const GameObject* icon = ListObject().Find(std::string(slot) + "/BuffIcon");
        return icon->ActiveSelf() && icon->ChildCount() == 1;
    }
    // Read from the config, so the expected prices follow a change of the game's data.
    std::int32_t ResetCost() { return data::MyUtil::GetConfigDB()._Char_ResetBuff_Cost; }
};

// The parameter is the number of owned characters, from Char_01 upwards. It may not exceed the
// four draws listed in the test.
class CharReRoll : public CharListUITest, public ::testing::WithParamInterface<size_t> {};

INSTANTIATE_TEST_SUITE_P(OwnedCharacters, CharReRoll, ::testing::Values(1u, 4u));

// Each character draws its buff kind; the kinds last 600, 600, 600, 900 and
// 300 seconds.
TEST_P(CharReRoll, CostsItsPricePerOwnedCharacterAndGivesEachAFullFreshBuff) {
    const size_t owned = GetParam();
    std::vector<MyCharData::Decryption> chars;
    for (size_t i = 1; i <= owned; ++i)
        chars.push_back(Owned(("Char_0" + std::to_string(i)).c_str()));
    Open(chars);
    const std::int32_t cost = ResetCost() * static_cast<std::int32_t>(owned);
    EXPECT_EQ(Shop()._BuffResetCost, cost);
    EXPECT_EQ(TextAt(kShop, "TopUI/Buff/Cost"), std::to_string(cost));
    EXPECT_FALSE(BuffIconShown("Char_01")) << "a first-run buff has no time left";

    const std::vector<std::pair<MyBuffType, std::int32_t>> drawn{{MyBuffType::FreeSellCharge, 900},
                                                                 {MyBuffType::NoStress, 300},
                                                                 {MyBuffType::MiningPowerUp, 600},
                                                                 {MyBuffType::MiningSpeedUp, 600}};
    // One draw for each owned character, in list order, scripted before the press that uses them.
    // The value is the number of the buff kind, and the kind fixes the time: FreeSellCharge gives
    // 900 seconds.
    for (size_t i = 0; i < owned; ++i)
        engine.GetRandom().Script(static_cast<double>(drawn[i].first));
    // Forgets the sounds of loading and opening, so that the count below belongs to the press
    // alone.
    Sounds().Clear();
    PressOn(kShop, "TopUI/Buff/Btn");
    // Paid within the press, before any frame runs. With four characters the price is four times
    // ResetCost, taken once.
    EXPECT_EQ(Profile()._Crystal, kCrystals - cost);
    for (size_t i = 0; i < owned; ++i) {
        EXPECT_EQ(Profile()._CharDataList[i]._BuffData._BuffType, drawn[i].first);
        EXPECT_EQ(Profile()._CharDataList[i]._BuffData._LateBuffTime, drawn[i].second);
    }
    EXPECT_EQ(Sounds().Count("Level_Up_01"), 1u);
    engine.Step();
    EXPECT_EQ(TextAt("UI/AlertUI", "Panel/UI/Text"), "Every character has a new buff!");
    EXPECT_NE(Screen("Effect/WhiteEffect_01"), nullptr);
    EXPECT_EQ(Stored()._CharDataList[0]._BuffData._LateBuffTime, drawn[0].second);
    // The first step showed the alert and the save; the reopened shop with its icon is checked one
    // frame later.
    engine.Step();
    EXPECT_TRUE(BuffIconShown("Char_01")) << "the fresh screen shows the new buff";
}

TEST_F(CharListUITest, AReRollWithTooFewCrystalsChangesNothing) {
    // Loaded directly because Open has no parameter for crystals. The buff starts at 42 seconds, a
    // value that a fresh buff would replace.
    LoadField({.chars = {Owned("Char_01", 42)}, .crystals = "1"});
    OpenScreen(kShop);
    const data::MyBuffData before = Profile()._CharDataList[0]._BuffData;
    PressOn(kShop, "TopUI/Buff/Btn");
    EXPECT_EQ(Profile()._Crystal, 1);
    EXPECT_EQ(Profile()._CharDataList[0]._BuffData, before);
    engine.Step();
    EXPECT_NE(Screen("UI/NoCrystal_UI"), nullptr);
    EXPECT_EQ(Sounds().Count("Level_Up_01"), 1u) << "the sound plays before the payment";
}

TEST_F(CharListUITest, BuyingTheNextCharacterMakesItCurrentWithAFullBuff) {
    Open({Owned("Char_01")});
    // With one character owned, slot 0 is that character, slot 1 is the next one for sale and the
    // slots after it are named "Hide".
    EXPECT_EQ(ListObject().Children()[1]->Name(), "Char_02");
    EXPECT_EQ(ListObject().Children()[2]->Name(), "Hide");
    EXPECT_EQ(ListObject().Find("Hide/Name")->GetComponent<platform::Label>()->Text(), "???");
    ListObject().GetComponent<platform::CenterList>()->CenterOn(1);
    ASSERT_TRUE(RunUntil([&] { return Centred() == 1u; }, 2.0));
    engine.Step();
    EXPECT_TRUE(ShownAt(kShop, "UI/Buy"));
    const data::Player_DBRow& row = *data::G2U::_Player_DB->GetRow("Char_02");
    EXPECT_EQ(TextAt(kShop, "UI/Buy/Cost"), std::to_string(row._Cost));

    // Buying draws the new character's buff, so the value must be scripted before the press.
    // NoStress lasts 300 seconds.
    engine.GetRandom().Script(static_cast<double>(MyBuffType::NoStress));
    PressOn(kShop, "UI/Buy/Btn");
    ASSERT_EQ(Profile()._CharDataList.size(), 2u);
    EXPECT_EQ(Profile()._CharDataList[1]._CharCode, "Char_02");
    EXPECT_EQ(Profile()._CharDataList[1]._BuffData._LateBuffTime, 300);
    EXPECT_EQ(Profile()._CurrentCharIndex, 1);
    EXPECT_EQ(Profile()._Crystal, kCrystals - row._Cost);
    engine.Step();
    EXPECT_EQ(Stored()._CurrentCharIndex, 1) << "the closing save holds the new character";
    // _MyUnit is tested first because Me() needs a character on the field, and there may be none
    // while the old one is being replaced.
    ASSERT_TRUE(RunUntil([&] { return Mgr()._MyUnit && Me()._CharCode == "Char_02"; }, 1.0));
    ASSERT_TRUE(RunUntil([&] { return Centred() == 1u; }, 2.0));
    engine.Step();
    EXPECT_TRUE(ShownAt(kShop, "UI/Equip"));
    EXPECT_TRUE(ListObject().Find("Char_02/Equip")->ActiveSelf());
    EXPECT_EQ(ListObject().Children()[2]->Name(), "Char_03");
}

TEST_F(CharListUITest, EquippingAnOwnedCharacterReplacesTheOneOnTheFieldAndCloses) {
    // Starts on index 1, so that index 0 below can only come from the equip button.
    Open({Owned("Char_01"), Owned("Char_02")}, 1);
    ListObject().GetComponent<platform::CenterList>()->CenterOn(0);
    ASSERT_TRUE(RunUntil([&] { return Centred() == 0u; }, 2.0));
    engine.Step();
    PressOn(kShop, "UI/Equip/Btn");
    EXPECT_EQ(Profile()._CurrentCharIndex, 0);
    engine.Step();
    EXPECT_EQ(Screen(kShop), nullptr);
    EXPECT_EQ(Stored()._CurrentCharIndex, 0);
    EXPECT_EQ(Sounds().Count("Equip_Item_01"), 1u);
    ASSERT_TRUE(RunUntil([&] { return Mgr()._MyUnit && Me()._CharCode == "Char_01"; }, 1.0));
}

TEST_F(CharListUITest, ThePanelsRefreshOnlyWhenTheCentredSlotChanges) {
    CharListUI& shop = Open({Owned("Char_01"), Owned("Char_02")});
    EXPECT_EQ(shop.Refreshes(), 1);
    EXPECT_EQ(TextAt(kShop, "UI/MiningSpeed"), "1.0");
    engine.RunSeconds(1.0);
    EXPECT_EQ(shop.Refreshes(), 1);

    // A glide across three slots refreshes once, where it comes to rest.
    auto& list = *ListObject().GetComponent<platform::CenterList>();
    // From slot 0 this passes slots 1 and 2. A refresh for each slot passed would bring the count
    // to 4 instead of 2. Slots 0 and 1 are owned and slot 2 is for sale, so slot 3 is the first
    // hidden one.
    list.CenterOn(3);
    ASSERT_TRUE(RunUntil([&] { return Centred() == 3u; }, 3.0));
    engine.Step();
    EXPECT_EQ(shop.Refreshes(), 2);
    EXPECT_TRUE(ShownAt(kShop, "UI/NO"));
    EXPECT_EQ(TextAt(kShop, "UI/MoveSpeed"), "???");
    // Centring on the slot already at rest is no change, so the count must stay at 2.
    list.CenterOn(3);
    engine.RunSeconds(1.0);
    EXPECT_EQ(shop.Refreshes(), 2);
}

}  // namespace
}  // namespace dravel::shop
