// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include "data/MyCoinList.h"

namespace dravel::data {
namespace {

TEST(MyCoinList, FreshListStoresZeroTextsAndReadsBackAsZeros) {
    const MyCoinList::MyString text = MyCoinList{}.GetString();
    EXPECT_EQ(text, MyCoinList::MyString{});
    // The comparison above would also hold if both sides shared a wrong default, such as empty
    // text, so each of the twelve fields is checked against "0" as well.
    for (const std::string* field :
         {&text._BTC_Purchase_Price, &text._BTC_Purchase_Count, &text._BTC,
          &text._ETC_Purchase_Price, &text._ETC_Purchase_Count, &text._ETC,
          &text._ETH_Purchase_Price, &text._ETH_Purchase_Count, &text._ETH,
          &text._XRP_Purchase_Price, &text._XRP_Purchase_Count, &text._XRP}) {
        EXPECT_EQ(*field, "0");
    }
    // GetDouble returns an optional. Comparing it with a plain list succeeds only if it holds an
    // equal one, so a refused conversion fails here too.
    EXPECT_EQ(text.GetDouble(), MyCoinList{});
}

TEST(MyCoinList, EveryFieldKeepsItsPlaceThroughTheTextTwin) {
    // Every field gets a different value, so two fields swapped in either direction break the
    // final equality.
    MyCoinList list;
    list._BTC_Purchase_Price = 1;
    list._BTC_Purchase_Count = 2;
    list._BTC = 0.00001;
    list._ETC_Purchase_Price = 4;
    list._ETC_Purchase_Count = 5;
    list._ETC = 6;
    list._ETH_Purchase_Price = 7;
    list._ETH_Purchase_Count = 8;
    list._ETH = 9.25;
    list._XRP_Purchase_Price = 10;
    list._XRP_Purchase_Count = 11;
    list._XRP = -12;
    const MyCoinList::MyString text = list.GetString();
    // Small values are written with an exponent, and the text must still read back as exactly
    // 0.00001.
    EXPECT_EQ(text._BTC, "1E-05");
    EXPECT_EQ(text._ETC_Purchase_Price, "4");
    EXPECT_EQ(text._ETH, "9.25");
    EXPECT_EQ(text._XRP, "-12");
    const std::optional<MyCoinList> back = text.GetDouble();
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, list);
    EXPECT_EQ(back->_BTC, 0.00001);
}

TEST(MyCoinList, GetDoubleRefusesTextThatIsNoNumber) {
    MyCoinList::MyString text;
    // The other eleven fields still hold "0", so one bad field is enough to refuse the whole list.
    // Empty text is refused as well and does not count as zero.
    text._XRP = "12abc";
    EXPECT_EQ(text.GetDouble(), std::nullopt);
    text._XRP = "";
    EXPECT_EQ(text.GetDouble(), std::nullopt);
}

TEST(MyCoinList, CoinAccessorsMapEachCoinToItsOwnFieldsByName) {
    MyCoinList list;
    // The accessors return references, so += on a fresh holding of 0 stores 1.5 in _ETC itself.
    list.Holding(MyCoinType::ETC) += 1.5;
    list.PurchasePrice(MyCoinType::ETH) = 300;
    list.PurchaseCount(MyCoinType::XRP) = 7;
    list.Holding(MyCoinType::BTC) = 0.25;
    MyCoinList expected;
    expected._ETC = 1.5;
    expected._ETH_Purchase_Price = 300;
    expected._XRP_Purchase_Count = 7;
    expected._BTC = 0.25;
    EXPECT_EQ(list, expected);
    const MyCoinList& view = list;
    EXPECT_EQ(view.Holding(MyCoinType::ETC), 1.5);
    // Only the ETH price was set, so its holding must still be 0.
    EXPECT_EQ(view.Holding(MyCoinType::ETH), 0.0);
    EXPECT_EQ(view.PurchasePrice(MyCoinType::ETH), 300);
    EXPECT_EQ(view.PurchaseCount(MyCoinType::XRP), 7);
}

}  // namespace
}  // namespace dravel::data
