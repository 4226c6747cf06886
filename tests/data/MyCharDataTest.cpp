// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include "data/MyCharData.h"
#include "data/MyPickaxeData.h"

namespace dravel::data {
namespace {

TEST(MyCharData, TwinRoundTripGivesAnEqualCharacterWithItsOwnBuff) {
    MyCharData character;
    // _EnchantCount is left alone on purpose, so the stored form must show its default of 0.
    character._CharCode = "Char_03";
    character._BuffData._BuffType = MyBuffType::FreeSellCharge;
    character._BuffData._LateBuffTime = 900;

    const MyCharData::Decryption stored = character.GetDectryption();
    EXPECT_EQ(stored._CharCode, "Char_03");
    EXPECT_EQ(stored._EnchantCount, 0);
    EXPECT_EQ(stored._BuffData._BuffType, MyBuffType::FreeSellCharge);
    EXPECT_EQ(stored._BuffData._LateBuffTime, 900);

    MyCharData copy = stored.GetEncryption();
    EXPECT_EQ(copy, character);
    // These writes come after the conversions. If the copy shared its buff with the original, the
    // original would now read 10 and NoStress instead of 900 and FreeSellCharge.
    copy._BuffData._LateBuffTime = 10;
    copy._BuffData._BuffType = MyBuffType::NoStress;
    EXPECT_EQ(character._BuffData._LateBuffTime, 900);
    EXPECT_EQ(character._BuffData._BuffType, MyBuffType::FreeSellCharge);
}

TEST(MyPickaxeData, NeverWearingPickaxeKeepsMinusOneThroughBothConversions) {
    MyPickaxeData pickaxe;
    pickaxe._PickaxeCode = "Pickaxe_01";
    pickaxe._EnchantCount = 4;
    // -1 must pass through both directions unchanged, neither clamped to 0 nor taken as an error.
    // The final equality check covers the way back.
    pickaxe._Durability = -1;
    const MyPickaxeData::Decryption stored = pickaxe.GetDectryption();
    EXPECT_EQ(stored._Durability, -1);
    EXPECT_EQ(stored._EnchantCount, 4);
    EXPECT_EQ(stored._PickaxeCode, "Pickaxe_01");
    EXPECT_EQ(stored.GetEncryption(), pickaxe);
}

}  // namespace
}  // namespace dravel::data
