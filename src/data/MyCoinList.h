// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Holdings of the four coins: for each coin the purchase total (money paid for
// the coins counted as bought), the purchase count and the holding. As the
// main scene's price table only the four holdings are used, each the money
// price of one coin. MyString is the stored twin with every number as text in
// the general number form.

#include <optional>
#include <string>
#include <tuple>

#include "data/MyEnums.h"
#include "platform/io/JsonField.h"

namespace dravel::data {

class MyCoinList {
  public:
    class MyString;

    double _BTC_Purchase_Price = 0.0;
    double _BTC_Purchase_Count = 0.0;
    double _BTC = 0.0;
    double _ETC_Purchase_Price = 0.0;
    double _ETC_Purchase_Count = 0.0;
    double _ETC = 0.0;
    double _ETH_Purchase_Price = 0.0;
    double _ETH_Purchase_Count = 0.0;
    double _ETH = 0.0;
    double _XRP_Purchase_Price = 0.0;
    double _XRP_Purchase_Count = 0.0;
    double _XRP = 0.0;

    // The stored twin: each number in the general form ("0", "1E-05").
    MyString GetString() const;

    // The holding, purchase total and purchase count of one coin, by name.
    double& Holding(MyCoinType coin);
    double Holding(MyCoinType coin) const;
    double& PurchasePrice(MyCoinType coin);
    double PurchasePrice(MyCoinType coin) const;
    double& PurchaseCount(MyCoinType coin);
    double PurchaseCount(MyCoinType coin) const;

    bool operator==(const MyCoinList&) const = default;

    static constexpr auto Fields() {
        using L = MyCoinList;
        using platform::Field;
        return std::tuple{
            Field{"_BTC_Purchase_Price", &L::_BTC_Purchase_Price},
            Field{"_BTC_Purchase_Count", &L::_BTC_Purchase_Count},
            Field{"_BTC", &L::_BTC},
            Field{"_ETC_Purchase_Price", &L::_ETC_Purchase_Price},
            Field{"_ETC_Purchase_Count", &L::_ETC_Purchase_Count},
            Field{"_ETC", &L::_ETC},
            Field{"_ETH_Purchase_Price", &L::_ETH_Purchase_Price},
            Field{"_ETH_Purchase_Count", &L::_ETH_Purchase_Count},
            Field{"_ETH", &L::_ETH},
            Field{"_XRP_Purchase_Price", &L::_XRP_Purchase_Price},
            Field{"_XRP_Purchase_Count", &L::_XRP_Purchase_Count},
            Field{"_XRP", &L::_XRP},
        };
    }
};

class MyCoinList::MyString {
  public:
    std::string _BTC_Purchase_Price = "0";
    std::string _BTC_Purchase_Count = "0";
    std::string _BTC = "0";
    std::string _ETC_Purchase_Price = "0";
    std::string _ETC_Purchase_Count = "0";
    std::string _ETC = "0";
    std::string _ETH_Purchase_Price = "0";
    std::string _ETH_Purchase_Count = "0";
    std::string _ETH = "0";
    std::string _XRP_Purchase_Price = "0";
    std::string _XRP_Purchase_Count = "0";
    std::string _XRP = "0";

    // The numbers read back; no list when a text is not a number, so that a
    // damaged store is never mistaken for empty holdings.
    std::optional<MyCoinList> GetDouble() const;

    bool operator==(const MyString&) const = default;

    static constexpr auto Fields() {
        using S = MyString;
        using platform::Field;
        return std::tuple{
            Field{"_BTC_Purchase_Price", &S::_BTC_Purchase_Price},
            Field{"_BTC_Purchase_Count", &S::_BTC_Purchase_Count},
            Field{"_BTC", &S::_BTC},
            Field{"_ETC_Purchase_Price", &S::_ETC_Purchase_Price},
            Field{"_ETC_Purchase_Count", &S::_ETC_Purchase_Count},
            Field{"_ETC", &S::_ETC},
            Field{"_ETH_Purchase_Price", &S::_ETH_Purchase_Price},
            Field{"_ETH_Purchase_Count", &S::_ETH_Purchase_Count},
            Field{"_ETH", &S::_ETH},
            Field{"_XRP_Purchase_Price", &S::_XRP_Purchase_Price},
            Field{"_XRP_Purchase_Count", &S::_XRP_Purchase_Count},
            Field{"_XRP", &S::_XRP},
        };
    }
};

}  // namespace dravel::data
