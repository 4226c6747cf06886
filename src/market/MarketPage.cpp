// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "market/MarketPage.h"

#include <algorithm>
#include <cctype>

#include "market/PageCut.h"
#include "platform/io/EnumNames.h"

namespace dravel::market {
namespace {

// The first occurrence of each marker belongs to the page's header block.
constexpr int kFigureOccurrence = 2;

// The unsigned char parameter matters: std::tolower is undefined for negative values other than
// EOF, which a plain char may hold.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

// Only the coin is lowered; the country code goes in as its enumerator is spelt. A value without a
// name leaves its part empty.
std::string MarketPage::Path(data::MyCoinType coin, data::MyCountryCode countryCode) {
    return "market/" + Lower(platform::EnumToName(coin).value_or("")) + "-" +
           std::string(platform::EnumToName(countryCode).value_or(""));
}

// The result is a view into `page`, so the page text has to outlive it.
std::optional<std::string_view> MarketPage::PriceText(std::string_view page) {
    return PageCut::Between(page, "<div class=\"price\">", kFigureOccurrence, "</div>");
}

std::optional<std::string_view> MarketPage::ChangeText(std::string_view page) {
    return PageCut::Between(page, "<span class=\"pct\">", kFigureOccurrence, "</span>");
}

}  // namespace dravel::market
