// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Reads the market and exchange-rate pages the way the game scrapes them.

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace dravel::services::testing {

// The text after the `occurrence`-th (from 1) `start`, up to the next `end`.
inline std::optional<std::string> CutAfter(std::string_view page, std::string_view start,
                                           int occurrence, std::string_view end) {
    size_t at = 0;
    for (int i = 0; i < occurrence; ++i) {
        at = page.find(start, at);
        if (at == std::string_view::npos) return std::nullopt;
        at += start.size();
    }
    const size_t stop = page.find(end, at);
    if (stop == std::string_view::npos) return std::nullopt;
    return std::string(page.substr(at, stop - at));
}

// A number written with "," between thousands, "." as decimal point, blanks around.
inline std::optional<double> ReadNumber(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin ||
        text.find_first_not_of(' ', static_cast<size_t>(end - begin)) != std::string::npos) {
        return std::nullopt;
    }
    return value;
}

// The coin's price and day's change text on a market page.
struct PageQuote {
    double price = 0;
    std::string change;
};

inline std::optional<PageQuote> ReadMarketPage(std::string_view page) {
    const auto price = CutAfter(page, "<div class=\"price\">", 2, "</div>");
    const auto change = CutAfter(page, "<span class=\"pct\">", 2, "</span>");
    if (!price || !change) return std::nullopt;
    const std::optional<double> value = ReadNumber(*price);
    if (!value) return std::nullopt;
    return PageQuote{*value, *change};
}

inline std::optional<double> ReadRatePage(std::string_view page) {
    const size_t equals = page.find("<p><b>= </b></p>");
    if (equals == std::string_view::npos) return std::nullopt;
    const auto amount = CutAfter(page.substr(equals + 16), "<p><b>", 1, "KRW</b></p>");
    return amount ? ReadNumber(*amount) : std::nullopt;
}

}  // namespace dravel::services::testing
