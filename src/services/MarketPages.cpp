// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/MarketPages.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "services/NumberText.h"

namespace dravel::services {
namespace {

// toupper has undefined behaviour for a negative char, hence the cast to unsigned char first. Page
// uses this to print the lower-case codes btc and krw as "BTC/KRW".
std::string Upper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    });
    return upper;
}

// gmtime_r fills the caller's own tm, so concurrent requests share no static buffer. strftime
// returns the length it wrote, which sizes the string: 23 characters for a four-digit year, within
// the 32 of the buffer.
std::string UtcText(MarketSimulation::TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc));
}

}  // namespace

MarketPages::MarketPages(const MarketSimulation& market, WallClock clock)
    : market_(market), clock_(std::move(clock)) {}

// The handler captures `this`, so the pages must outlive the router's use of the route. The
// pattern takes lower-case letters only, and a pair that matches it but names no known coin or
// currency gets the 404.
void MarketPages::Register(HttpRouter& router) {
    router.Get("/market/([a-z]+)-([a-z]+)",
               [this](const HttpRequest& request, HttpResponse& response) {
                   const auto coin = MarketSimulation::CoinFromCode(request.matches[1]);
                   const auto currency = MarketSimulation::CurrencyFromCode(request.matches[2]);
                   if (!coin || !currency) {
                       response.SetText(404, "Unknown market\n");
                       return;
                   }
                   response.headers.emplace_back("Cache-Control", "no-store");
                   response.contentType = HttpResponse::kHtmlType;
                   // The clock is read once per request, so each quote on the page and the printed
                   // time belong to the same moment.
                   response.body = Page(*coin, *currency, clock_());
               });
}

// The threshold is tested before rounding: 99.996 yen is below 100 and prints as "100.00", while
// 3,197.4 won prints as "3,197". In dollars 2.3 gives "2.30" and 0.5 gives "0.5000".
std::string MarketPages::PriceText(double price, Currency currency) {
    if (currency == Currency::Usd) return NumberText::Grouped(price, price < 1.0 ? 4 : 2);
    return NumberText::Grouped(price, price < 100.0 ? 2 : 0);
}

std::string MarketPages::PriceBlock(const Quote& quote, Currency currency) {
    return "<div class=\"price\">" + PriceText(quote.price, currency) +
           "</div>\n<span class=\"pct\">" + NumberText::SignedPercent(quote.dayChangePercent) +
           "</span>";
}

// The ticker's price and pct elements are written out here with the same tags as PriceBlock,
// because the index has no currency and takes two decimals at any size. Readers find the coin's
// price by counting these tags, so no further one may come before the coin's block.
std::string MarketPages::Page(Coin coin, Currency currency,
                              MarketSimulation::TimePoint time) const {
    const std::string pair =
        Upper(MarketSimulation::CodeOf(coin)) + "/" + Upper(MarketSimulation::CodeOf(currency));
    const Quote index = market_.Index(time);
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\"><title>" +
        std::string(MarketSimulation::NameOf(coin)) + " " + pair +
        " - Dravel Coin Market</title></head>\n<body>\n<header class=\"ticker\">\n"
        "<span class=\"label\">Market index</span>\n<div class=\"price\">" +
        NumberText::Grouped(index.price, 2) + "</div>\n<span class=\"pct\">" +
        NumberText::SignedPercent(index.dayChangePercent) + "</span>\n</header>\n" +
        "<main class=\"coin\">\n<h1>" + std::string(MarketSimulation::NameOf(coin)) + " <small>" +
        pair + "</small></h1>\n" + PriceBlock(market_.CoinQuote(coin, currency, time), currency) +
        "\n<p class=\"updated\">" + UtcText(time) + "</p>\n</main>\n" +
        "<section class=\"others\">\n<h2>Other coins</h2>\n<ul>\n";
    for (Coin other : MarketSimulation::kCoins) {
        if (other == coin) continue;
        page += "<li>" + std::string(MarketSimulation::NameOf(other)) + " " +
                PriceBlock(market_.CoinQuote(other, currency, time), currency) + "</li>\n";
    }
    return page + "</ul>\n</section>\n</body>\n</html>\n";
}

}  // namespace dravel::services
