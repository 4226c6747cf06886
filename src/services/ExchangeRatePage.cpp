// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/ExchangeRatePage.h"

#include "services/NumberText.h"

namespace dravel::services {
namespace {

// One quote: "1 <from>", "= ", "<amount> <to>", each in a "<p><b>" line.
std::string QuoteLines(std::string_view from, const std::string& amount, std::string_view to) {
    return "<p><b>1 " + std::string(from) + "</b></p>\n<p><b>= </b></p>\n<p><b>" + amount + " " +
           std::string(to) + "</b></p>\n";
}

}  // namespace

ExchangeRatePage::ExchangeRatePage(const MarketSimulation& market, WallClock clock)
    : market_(market), clock_(std::move(clock)) {}

void ExchangeRatePage::Register(HttpRouter& router) {
    // The handler keeps `this`, so the page object must outlive the router's use of it.
    router.Get("/krw/", [this](const HttpRequest&, HttpResponse& response) {
        // The body depends on the clock at each request, so a cached copy would show an older
        // rate.
        response.headers.emplace_back("Cache-Control", "no-store");
        response.contentType = HttpResponse::kHtmlType;
        response.body = Page(clock_());
    });
}

std::string ExchangeRatePage::Page(MarketSimulation::TimePoint time) const {
    // Both directions come from this one quote, so they describe the same moment. At 1250 won a
    // dollar the reverse amount is 1.0 / 1250 = 0.0008, which is why it is passed 6 where the won
    // amount is passed 2.
    const Quote won = market_.DollarRate(Currency::Krw, time);
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\">"
           "<title>US Dollar to Korean Won</title></head>\n<body>\n"
           "<h1>US Dollar to Korean Won</h1>\n" +
           QuoteLines("USD", NumberText::Grouped(won.price, 2), "KRW") +
           "<p class=\"change\">Day's change " + NumberText::SignedPercent(won.dayChangePercent) +
           "</p>\n<h2>Korean Won to US Dollar</h2>\n" +
           QuoteLines("KRW", NumberText::Grouped(1.0 / won.price, 6), "USD") + "</body>\n</html>\n";
}

}  // namespace dravel::services
