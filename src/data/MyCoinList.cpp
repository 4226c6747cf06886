// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "data/MyCoinList.h"

#include <utility>

#include "data/NumberText.h"

namespace dravel::data {
namespace {

// Both field lists name the same twelve fields in the same order.
constexpr size_t kFieldCount = std::tuple_size_v<decltype(MyCoinList::Fields())>;
// Compares only the lengths; ToText compares the names.
static_assert(kFieldCount == std::tuple_size_v<decltype(MyCoinList::MyString::Fields())>);

template <size_t... I>
MyCoinList::MyString ToText(const MyCoinList& list, std::index_sequence<I...>) {
    constexpr auto numbers = MyCoinList::Fields();
    constexpr auto texts = MyCoinList::MyString::Fields();
    // Fields are paired by position, so swapping two entries in just one list stops the build here
    // instead of storing one coin's amount under another's name. FromText pairs them the same way
    // and relies on this check.
    static_assert(((std::get<I>(numbers).name == std::get<I>(texts).name) && ...));
    MyCoinList::MyString result;
    ((result.*(std::get<I>(texts).member) = FormatGeneral(list.*(std::get<I>(numbers).member))),
     ...);
    return result;
}

// The reverse of ToText: it parses every text, then returns either the complete list or nothing.
template <size_t... I>
std::optional<MyCoinList> FromText(const MyCoinList::MyString& text, std::index_sequence<I...>) {
    constexpr auto numbers = MyCoinList::Fields();
    constexpr auto texts = MyCoinList::MyString::Fields();
    MyCoinList result;
    bool ok = true;
    const auto readOne = [&](double& target, const std::string& source) {
        const std::optional<double> value = ParseGeneral(source);
        if (value) {
            target = *value;
        } else {
            // The fold still visits the remaining fields, but nothing sets the flag back to true,
            // so one bad text among twelve rejects the whole list.
            ok = false;
        }
    };
    (readOne(result.*(std::get<I>(numbers).member), text.*(std::get<I>(texts).member)), ...);
    if (!ok) return std::nullopt;
    return result;
}

// Pointers to members rather than references, so that one mapping serves both the const and the
// non-const accessors.
struct CoinFields {
    double MyCoinList::*purchasePrice;
    double MyCoinList::*purchaseCount;
    double MyCoinList::*holding;
};

// Maps by name because the orders differ: ETH has value 1, yet the second group of fields in
// MyCoinList belongs to ETC. A value outside the enumeration falls through to BTC, so a result
// always points at real fields.
CoinFields FieldsOf(MyCoinType coin) {
    switch (coin) {
        case MyCoinType::ETH:
            return {&MyCoinList::_ETH_Purchase_Price, &MyCoinList::_ETH_Purchase_Count,
                    &MyCoinList::_ETH};
        case MyCoinType::ETC:
            return {&MyCoinList::_ETC_Purchase_Price, &MyCoinList::_ETC_Purchase_Count,
                    &MyCoinList::_ETC};
        case MyCoinType::XRP:
            return {&MyCoinList::_XRP_Purchase_Price, &MyCoinList::_XRP_Purchase_Count,
                    &MyCoinList::_XRP};
        case MyCoinType::BTC:
        default:
            return {&MyCoinList::_BTC_Purchase_Price, &MyCoinList::_BTC_Purchase_Count,
                    &MyCoinList::_BTC};
    }
}

}  // namespace

MyCoinList::MyString MyCoinList::GetString() const {
    return ToText(*this, std::make_index_sequence<kFieldCount>{});
}

std::optional<MyCoinList> MyCoinList::MyString::GetDouble() const {
    return FromText(*this, std::make_index_sequence<kFieldCount>{});
}

// The non-const forms return the field itself: adding 2 to Holding(ETH) changes _ETH in this list.
// The const forms return a copy.
double& MyCoinList::Holding(MyCoinType coin) { return this->*FieldsOf(coin).holding; }
double MyCoinList::Holding(MyCoinType coin) const { return this->*FieldsOf(coin).holding; }
double& MyCoinList::PurchasePrice(MyCoinType coin) { return this->*FieldsOf(coin).purchasePrice; }
double MyCoinList::PurchasePrice(MyCoinType coin) const {
    return this->*FieldsOf(coin).purchasePrice;
}
double& MyCoinList::PurchaseCount(MyCoinType coin) { return this->*FieldsOf(coin).purchaseCount; }
double MyCoinList::PurchaseCount(MyCoinType coin) const {
    return this->*FieldsOf(coin).purchaseCount;
}

}  // namespace dravel::data
