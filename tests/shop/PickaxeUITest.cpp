// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopFixture.h"
#include "data/G2U.h"
#include "platform/ui/CenterList.h"
#include "platform/ui/Sprite.h"
#include "shop/EnchantEffectUI.h"
#include "shop/PickaxeUI.h"

namespace dravel::shop {
namespace {

using data::MyPickaxeData;
using platform::GameObject;
using testing::ShopTest;

// Runs the pickaxe shop from the list through buying, equipping and enchanting to the save and the
// reopened screen. The fixture loads a field with chosen pickaxes, waits for the list to rest, and
// scripts the random draws where an enchant has to succeed or fail. A touch settles the profile at
// once; the following engine.Step closes the shop and saves, and an enchant then plays on its own
// screen before the shop returns. Prices, chances and power are taken from the Player_DB rows, so
// most expectations follow the table and not fixed numbers.
constexpr const char* kShop = PickaxeUI::kPath;
constexpr std::int64_t kCrystals = 1234;  // the stored profile's

// The code must name a row of the table, because the result of GetRow is used unchecked.
const data::Player_DBRow& Row(const char* code) { return *data::G2U::_Player_DB->GetRow(code); }

std::string Whole(std::int32_t n) { return std::to_string(n); }

class PickaxeUITest : public ShopTest {
  protected:
    // Loads the field owning these pickaxes and opens the shop at rest on the
    // equipped one.
    PickaxeUI& Open(std::vector<MyPickaxeData::Decryption> owned, std::int32_t current = 0,
                    std::string crystals = "1234") {
        LoadField({.pickaxes = std::move(owned), .currentPickaxe = current, .crystals = crystals});
        OpenScreen(kShop);
        // The reopened or new list glides to the equipped pickaxe, so its index is only right
        // after some frames. The step that follows lets the panels take up the centred slot.
        EXPECT_TRUE(RunUntil([&] { return Centred() == static_cast<size_t>(current); }, 2.0));
        engine.Step();
        return Shop();
    }
    PickaxeUI& Shop() { return *Screen(kShop)->GetComponent<PickaxeUI>(); }
    platform::CenterList& List() {
        return *Screen(kShop)->Find("TopUI/Panel/List")->GetComponent<platform::CenterList>();
    }
    // Empty while the shop is closed, which lets a wait run on until the shop is open again.
    std::optional<size_t> Centred() {
        return Screen(kShop) != nullptr ? List().CenteredIndex() : std::nullopt;
    }
    // A failed wait ends only this method, not the test that called it, so the test's later checks
    // then run on whichever slot is centred.
    void CentreOn(size_t index) {
        List().CenterOn(index);
        ASSERT_TRUE(RunUntil([&] { return Centred() == index; }, 2.0));
        engine.Step();
    }
    // Scripts the draws of one chance: the shuffle leaves its flags in place
    // and the pick takes the first (a success) or the last (a failure).
    void ScriptChance(bool success) {
        for (int i = 0; i < 200; ++i) engine.GetRandom().Script(0.0);
        // The values are used up in order, so the 200 before this one must match the shuffle's
        // draws exactly, or the pick would get a different value. 99 is the last index of 100
        // flags.
        engine.GetRandom().Script(success ? 0.0 : 99.0);
    }
    std::string Text(std::string_view path) { return TextAt(kShop, path); }
    bool Shown(std::string_view path) { return ShownAt(kShop, path); }
    // Empty text when no alert is open, so a comparison fails with a message and does not reach
    // through a null pointer.
    std::string AlertText() {
        GameObject* alert = Screen("UI/AlertUI");
        return alert != nullptr
                   ? alert->Find("Panel/UI/Text")->GetComponent<platform::Label>()->Text()
                   : "";
    }
};

TEST_F(PickaxeUITest, OneOwnedPickaxeShowsItAndTheNextAndHidesTheRestInBlack) {
    Open({{"Pickaxe_01", 0, -1}});
    std::vector<std::string> names;
    for (const GameObject* slot : Screen(kShop)->Find("TopUI/Panel/List")->Children())
        names.push_back(slot->Name());
    std::vector<std::string> expected{"Pickaxe_01", "Pickaxe_02"};
    // Ten slots in all: the owned pickaxe, the one for sale and eight hidden ones.
    expected.resize(10, "Hide");
    EXPECT_EQ(names, expected);

    const GameObject& hidden = *Screen(kShop)->Find("TopUI/Panel/List")->Children()[2];
    EXPECT_EQ(hidden.Find("Name")->GetComponent<platform::Label>()->Text(), "???");
    // Slot 2 is named "Hide", yet its model is Pickaxe_03. The model hangs from the hand of a
    // Char_01 figure, which is why the path runs through that clone.
    const GameObject* model = hidden.Find("Pos/Char_01(Clone)/Body/PickPos/Pickaxe_03");
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->ActiveSelf());
    // Black with full alpha: a silhouette that can be seen, not a transparent model.
    EXPECT_EQ(model->GetComponent<platform::Sprite>()->Color(), glm::vec4(0, 0, 0, 1));

    // The owned wooden pickaxe never wears.
    EXPECT_TRUE(Shown("UI/Enchant"));
    EXPECT_FALSE(Shown("UI/Buy"));
    EXPECT_EQ(Text("UI/Enchant/Durability"), "Unlimited");
    EXPECT_EQ(Text("UI/Enchant/DurabilityDetail"), "Infinity");
    // Index 0, as the pickaxe has no enchants yet: the lists are indexed by the count already
    // reached.
    EXPECT_EQ(Text("UI/Enchant/Cost"), Whole(Row("Pickaxe_01")._Enchant_Cost[0]));
    EXPECT_EQ(Text("UI/Enchant/Percent"), Whole(Row("Pickaxe_01")._Enchant_Probability[0]) + "%");
    EXPECT_FALSE(Shown("UI/Enchant/Warning"));
    EXPECT_TRUE(Screen(kShop)->Find("TopUI/Panel/List/Pickaxe_01/Equip")->ActiveSelf());
    EXPECT_FALSE(Screen(kShop)->Find("TopUI/Panel/List/Pickaxe_02/Equip")->ActiveSelf());

    // Slot 1 is the next pickaxe, the only one for sale, so the buy panel takes the place of the
    // enchant panel.
    CentreOn(1);
    EXPECT_TRUE(Shown("UI/Buy"));
    EXPECT_FALSE(Shown("UI/Enchant"));
    EXPECT_EQ(Text("UI/Buy/Cost"), Whole(Row("Pickaxe_02")._Cost));
    EXPECT_EQ(Shop()._BuyCost, Row("Pickaxe_02")._Cost);

    CentreOn(2);
    EXPECT_TRUE(Shown("UI/NO"));
    EXPECT_FALSE(Shown("UI/Buy"));
    EXPECT_EQ(Text("UI/MiningPower"), "???");
}

TEST_F(PickaxeUITest, AWornPickaxeShowsItsShareAndCannotBeEquipped) {
    // The three values are the code, the enchant count and the durability left: Pickaxe_02 has
    // three enchants and is fully worn, while -1 marks a pickaxe without wear.
    Open({{"Pickaxe_01", 0, -1}, {"Pickaxe_02", 3, 0}});
    CentreOn(1);
    EXPECT_EQ(Text("UI/Enchant/Durability"), "0.0%");
    EXPECT_EQ(Text("UI/Enchant/DurabilityDetail"), "0");
    // The label shows ten times the power with two decimals. A base of 0.1 and 0.02 for each
    // enchant would give (0.1 + 3 * 0.02) * 10, shown as "1.60".
    EXPECT_EQ(Text("UI/MiningPower"), [] {
        char text[32];
        const auto& row = Row("Pickaxe_02");
        std::snprintf(text, sizeof text, "%.2f",
                      (row._Mining_Power + 3 * row._Inc_Enchant_Value) * 10.0);
        return std::string(text);
    }());
    Sounds().Clear();
    PressOn(kShop, "UI/Enchant/Equip");
    engine.Step();
    // A refused equip leaves the index, plays no equip sound and keeps the shop open, unlike one
    // that is carried out.
    EXPECT_EQ(Profile()._CurrentPickaxeIndex, 0);
    EXPECT_EQ(AlertText(),
              "This pickaxe is worn out and cannot be equipped. It is restored tomorrow.");
    EXPECT_EQ(Sounds().Count("Equip_Item_01"), 0u);
    EXPECT_NE(Screen(kShop), nullptr);
}

// `count` and `countAfter` are the enchants before and after one try, and `warning` tells whether
// the shop must warn that a failure costs an enchant.
struct EnchantCase {
    const char* name;
    std::int32_t count;
    bool success;
    std::int32_t countAfter;
    bool warning;
};

class PickaxeEnchant : public PickaxeUITest, public ::testing::WithParamInterface<EnchantCase> {};

// The standard lists hold five steps.
INSTANTIATE_TEST_SUITE_P(Steps, PickaxeEnchant,
                         ::testing::Values(EnchantCase{"PastTheListsFailed", 7, false, 6, true},
                                           EnchantCase{"BelowTheLastStepFailed", 2, false, 2,
                                                       false},
                                           EnchantCase{"PastTheListsSucceeded", 7, true, 8, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PickaxeEnchant, PaysTheStepsPriceAndOnlyTheLastStepDropsOnFailure) {
    const EnchantCase& c = GetParam();
    const data::Player_DBRow& row = Row("Pickaxe_02");
    const size_t last = row._Enchant_Cost.size() - 1;
    Open({{"Pickaxe_01", 0, -1}, {"Pickaxe_02", c.count, 100}}, 1);
    // A count past the lists uses their last entry. With five entries `last` is 4, so count 7 pays
    // step 4 and drops to 6 on failure, while count 2 pays step 2 and stays at 2.
    const size_t step = std::min(static_cast<size_t>(c.count), last);
    EXPECT_EQ(Shop()._EnchantCost, row._Enchant_Cost[step]);
    EXPECT_EQ(Shop()._Enchant_Probability, row._Enchant_Probability[step]);
    EXPECT_EQ(Shown("UI/Enchant/Warning"), c.warning);
    // Drops the messages sent while loading, so that an announcement found later comes from this
    // enchant.
    Http().ClearSent();

    ScriptChance(c.success);
    // The result and the payment are settled inside this call; the effect screen that follows only
    // shows them.
    Shop().TouchEnchant();
    EXPECT_EQ(Profile()._PickaxeDataList[1]._EnchantCount, c.countAfter);
    EXPECT_EQ(Profile()._Crystal, kCrystals - row._Enchant_Cost[step]);
    engine.Step();
    EXPECT_EQ(Screen(kShop), nullptr);
    EXPECT_EQ(Stored()._PickaxeDataList[1]._EnchantCount, c.countAfter) << "saved on closing";
    ASSERT_NE(Screen(EnchantEffectUI::kPath), nullptr);

    // The result appears when the roll is over, and the extra 0.1 seconds carries the wait past
    // that moment.
    engine.RunSeconds(EnchantEffectUI::kRollSeconds + 0.1);
    if (c.success) {
        EXPECT_TRUE(ShownAt(EnchantEffectUI::kPath, "SuccessUI"));
        EXPECT_FALSE(ShownAt(EnchantEffectUI::kPath, "UI"));
        // The texts and the power below hold for a count of 8, so another succeeding case with a
        // different count would need them derived from countAfter.
        EXPECT_EQ(TextAt(EnchantEffectUI::kPath, "SuccessUI/Item/Enchant"), "+8");
        EXPECT_EQ(TextAt(EnchantEffectUI::kPath, "SuccessUI/Item/Name"), "Stone Pickaxe");
        EXPECT_NEAR(Me()._MiningPower, row._Mining_Power + 8 * row._Inc_Enchant_Value, 1e-5);
        bool announced = false;
        for (const auto& sent : Http().Sent()) {
            for (const auto& [key, value] : sent.form)
                announced |= value.find("Enchanted Stone Pickaxe to +8!") != std::string::npos;
        }
        EXPECT_TRUE(announced);
        EXPECT_EQ(Sounds().Count("Tada_01"), 1u);
        // A success stays on the screen until Done is pressed; after a failure the screen closes
        // without a press.
        PressOn(EnchantEffectUI::kPath, "SuccessUI/Done");
    } else {
        EXPECT_EQ(AlertText(), "The enchant failed.");
        EXPECT_EQ(Sounds().Count("Fail_01"), 1u);
    }
    engine.Step();
    EXPECT_EQ(Screen(EnchantEffectUI::kPath), nullptr);
    EXPECT_NE(Screen(kShop), nullptr) << "the shop opens again";
}

TEST_F(PickaxeUITest, AFailedEnchantOfASingleStepPickaxeNeverGoesBelowZero) {
    // A copy of the table is changed and set before Open, so the shop reads the single-step row
    // when it loads.
    data::Player_DB table = *data::G2U::_Player_DB;
    data::Player_DBRow& row = table.Rows[static_cast<size_t>(data::PlayerRowId::Pickaxe_02)];
    row._Enchant_Probability = {50};
    row._Enchant_Cost = {4};
    data::G2U::Set(std::move(table), *data::G2U::_Config_DB);
    Open({{"Pickaxe_01", 0, -1}, {"Pickaxe_02", 0, 100}}, 1);
    // With one step, `last` is 0 and a pickaxe without enchants already stands on the last step.
    // That is the step that drops on failure, so the count must be held at 0.
    EXPECT_TRUE(Shown("UI/Enchant/Warning"));
    ScriptChance(false);
    Shop().TouchEnchant();
    EXPECT_EQ(Profile()._PickaxeDataList[1]._EnchantCount, 0);
    EXPECT_EQ(Profile()._Crystal, kCrystals - 4);
}

TEST_F(PickaxeUITest, TooFewCrystalsOpenTheNoticeAndChangeNothing) {
    // Three crystals must stay below the price of Pickaxe_02 for the notice to open.
    Open({{"Pickaxe_01", 0, -1}}, 0, "3");
    CentreOn(1);
    PressOn(kShop, "UI/Buy/Btn");
    engine.Step();
    EXPECT_EQ(Profile()._PickaxeDataList.size(), 1u);
    EXPECT_EQ(Profile()._Crystal, 3);
    EXPECT_NE(Screen(kShop), nullptr);
    ASSERT_NE(Screen("UI/NoCrystal_UI"), nullptr);
    PressOn("UI/NoCrystal_UI", "Panel/Close");
    engine.Step();
    EXPECT_EQ(Screen("UI/NoCrystal_UI"), nullptr);
}

TEST_F(PickaxeUITest, BuyingEquipsTheNewPickaxeAndTheReopenedListCentresOnIt) {
    Open({{"Pickaxe_01", 0, -1}});
    CentreOn(1);
    Sounds().Clear();
    PressOn(kShop, "UI/Buy/Btn");
    PressOn(kShop, "UI/Buy/Btn");  // a second tap in the same frame buys nothing more
    const data::Player_DBRow& row = Row("Pickaxe_02");
    // The price is taken once although the button was pressed twice.
    EXPECT_EQ(Profile()._Crystal, kCrystals - row._Cost);
    ASSERT_EQ(Profile()._PickaxeDataList.size(), 2u);
    // A bought pickaxe starts with no enchants and the full durability of its row.
    EXPECT_EQ(Profile()._PickaxeDataList[1], (MyPickaxeData{"Pickaxe_02", 0, row._Durability}));
    EXPECT_EQ(Profile()._CurrentPickaxeIndex, 1);
    EXPECT_EQ(Me()._CurrentPickaxeCode, "Pickaxe_02");
    EXPECT_EQ(Sounds().Count("Level_Up_01"), 1u);
    engine.Step();
    EXPECT_NE(Screen("Effect/WhiteEffect_01"), nullptr);
    EXPECT_EQ(Stored()._CurrentPickaxeIndex, 1);
    EXPECT_EQ(Stored()._PickaxeDataList.size(), 2u);
    // The shop closed and opened again after the purchase, so the wait starts over on a new list.
    ASSERT_TRUE(RunUntil([&] { return Centred() == 1u; }, 2.0));
    engine.Step();
    EXPECT_TRUE(Shown("UI/Enchant"));
    EXPECT_TRUE(Screen(kShop)->Find("TopUI/Panel/List/Pickaxe_02/Equip")->ActiveSelf());
    EXPECT_EQ(Screen(kShop)->Find("TopUI/Panel/List")->Children()[2]->Name(), "Pickaxe_03");
}

}  // namespace
}  // namespace dravel::shop
