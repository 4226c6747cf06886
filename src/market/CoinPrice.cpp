// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "market/CoinPrice.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "data/DecimalDigits.h"
#include "data/SimpleScript.h"
#include "field/MainSceneMgr.h"
#include "market/DecimalText.h"
#include "market/MarketPage.h"
#include "online/GameServices.h"
#include "online/GameWebServer.h"
#include "online/RetryPause.h"
#include "platform/engine/Engine.h"
#include "platform/io/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/GameObject.h"

namespace dravel::market {
namespace {

// Light enough to read on the dark board (the change's red of the market).
constexpr glm::vec4 kRed{1.0f, 0.47f, 0.47f, 1.0f};
constexpr glm::vec4 kCyan{0.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};

void SetShown(const platform::ObjectRef& object, bool shown) {
    if (platform::GameObject* go = object.Get()) go->SetActive(shown);
}

// Drops each occurrence, not just the first, so "1,234,567" without ',' becomes "1234567".
std::string WithoutAll(std::string_view text, char drop) {
    std::string out;
    for (char c : text) {
        if (c != drop) out.push_back(c);
    }
    return out;
}

}  // namespace

// Binds the labels and icons, then blanks the percentage and hides both arrows and the effect
// until a fetched page has something to show. The price label's own text is left alone, because
// GetCoinFromServer compares it with kLoadingText.
void CoinPrice::Awake() {
    platform::GameObject& self = gameObject();
    _CurrentPrice = self.GetComponent<platform::Label>();
    if (platform::GameObject* percent = self.Find("Percent")) {
        _Percent = percent->GetComponent<platform::Label>();
    }
    _UpIcon = self.Find("Up");
    _DownIcon = self.Find("Down");
    _Effect = self.Find("Effect");
    if (platform::GameObject* value = self.Find("Effect/Value")) {
        _EffectValue = value->GetComponent<platform::Label>();
    }
    if (_Percent) _Percent->SetText("");
    SetShown(_UpIcon, false);
    SetShown(_DownIcon, false);
    SetShown(_Effect, false);
}

void CoinPrice::Start() { LoadCurrentPrice(); }

void CoinPrice::LoadCurrentPrice() {
    // Until the first price is in, a fetch may still be trying again: this one takes its place.
    if (!priced_) StopRoutine("GetCoinFromServer");
    // Once a price has arrived, an earlier fetch is not stopped here, so a slow one can still
    // finish beside the new one.
    StartRoutine("GetCoinFromServer", GetCoinFromServer(_CoinType));
}

// Fetches the page, settles which price to use, then updates the effect, the price table, the
// price label and the day's change in that order. The coin is a parameter, so a running fetch
// keeps the coin it started with even if _CoinType changes.
platform::Routine CoinPrice::GetCoinFromServer(data::MyCoinType coinType) {
    const std::string url = platform::HttpClient::JoinUrl(
        online::GameServices::Config().marketUrl,
        MarketPage::Path(coinType, online::GameWebServer::PlayerCountryCode()));
    // Until a first price arrives, each failed try waits its pause and asks
    // again; later failures wait for the next refresh.
    std::shared_ptr<platform::HttpRequest> request;
    // Declared outside the loop, like the request, because the code after the loop still needs the
    // price and the page text of the try that succeeded.
    std::optional<std::int64_t> fetched;
    // The pause sits in the loop's step, so it is waited out only between tries; success and
    // giving up both leave before it.
    for (online::RetryPause pause;; co_await platform::WaitSeconds(pause.Next())) {
        request = engine().Http().Get(url);
        co_await platform::WaitForReply(request);
        if (!request->Succeeded()) {
            platform::Log::Write("CoinPrice Err: " + request->Error());
        } else if (!(fetched = GetPrice(request->Text()))) {
            platform::Log::Write("CoinPrice Err: no price on " + url);
        }
        if (fetched) break;
        if (priced_) co_return;
    }
    // Read after the reply has come, so the comparison is with what the label shows now and not
    // with what it showed when the fetch began. A missing label counts as still loading.
    const std::string oldText = _CurrentPrice ? _CurrentPrice->Text() : std::string(kLoadingText);
    std::int64_t price = *fetched;
    // The market's price is taken as it is when a nudge is showing, when nothing has been shown
    // yet, or when the price has changed. Only an unchanged real price may be nudged: 10,000 may
    // become 10,030, and the next fetch of 10,000 puts 10,000 back instead of nudging again.
    if (_FakePrice || oldText == kLoadingText || oldText != FormatPrice(price)) {
        _FakePrice = false;
    } else {
        price = ChangeRandomPrice(price);
    }
    // Has to come before ShowPrice, and compares the final price, so a nudge and the return from
    // it replay the effect too.
    if (oldText != kLoadingText && oldText != FormatPrice(price)) ShowMove(oldText, price);
    priced_ = true;
    // The table gets the same number as the label, nudge included, so that other readers of the
    // table work with the price on the board.
    SetMyCoinExchangeRate(coinType, static_cast<double>(price));
    ShowPrice(price);
    SetIncDecValue(request->Text());
}

std::optional<std::int64_t> CoinPrice::GetPrice(std::string_view text) {
    const std::optional<std::string_view> priceText = MarketPage::PriceText(text);
    if (!priceText) return std::nullopt;
    const std::optional<double> price = DecimalText::ParseDouble(*priceText);
    // Past 2^63 a price no longer fits the table's whole numbers.
    if (!price || std::fabs(*price) >= 9.2e18) return std::nullopt;
    return data::SimpleScript::ConvertLong(*price);
}

// Three draws in four return the value untouched. Otherwise the step is a random fraction of the
// price, rounded to a whole unit: 10,000 at 0.003 gives 30, so 10,030 or 9,970. At a low price the
// step can round to 0; 80 at 0.004 is only 0.32.
std::int64_t CoinPrice::ChangeRandomPrice(std::int64_t value) {
    platform::Random& random = engine().GetRandom();
    if (random.Range(0, 3) != 0) return value;
    const std::int32_t direction = random.Range(0, 1);
    const float fraction = random.Range(0.0001f, 0.005f);
    const float scaled = static_cast<float>(value) * fraction;
    const std::int64_t step = data::SimpleScript::ConvertLong(static_cast<double>(scaled));
    _FakePrice = true;
    return direction == 0 ? value + step : value - step;
}

// The presence of '+' alone decides the direction. The sign is then removed, because arrow and
// colour carry it: "-0.81%" becomes 0.81, shown as "0.8%" in cyan with the down arrow. Both ways
// to fail return before any label or icon is touched.
void CoinPrice::SetIncDecValue(std::string_view value) {
    const std::optional<std::string_view> changeText = MarketPage::ChangeText(value);
    if (!changeText) {
        platform::Log::Write("CoinPrice Err: no change on the page");
        return;
    }
    const std::string text = WithoutAll(*changeText, '%');
    const bool rising = text.find('+') != std::string::npos;
    const std::optional<float> change =
        DecimalText::ParseFloat(WithoutAll(text, rising ? '+' : '-'));
    if (!change) {
        platform::Log::Write("CoinPrice Err: change is not a number: " + text);
        return;
    }
    SetShown(_UpIcon, rising);
    SetShown(_DownIcon, !rising);
    if (_Percent) {
        _Percent->SetColor(rising ? kRed : kCyan);
        _Percent->SetText(FormatPercent(*change));
    }
}

void CoinPrice::SetMyCoinExchangeRate(data::MyCoinType coinType, double price) {
    field::MainSceneMgr* field = field::MainSceneMgr::Singleton;
    // The price table belongs to the field scene, so without that scene the price is dropped.
    if (field == nullptr) return;
    switch (coinType) {
        case data::MyCoinType::BTC:
        case data::MyCoinType::ETH:
        case data::MyCoinType::ETC:
        case data::MyCoinType::XRP:
            field->_CoinExchangeRate.Holding(coinType) = price;
            break;
    }
}

std::string CoinPrice::FormatPrice(std::int64_t price) {
    // Negated as an unsigned number, because the lowest 64-bit value has no positive counterpart
    // in the signed type.
    const std::uint64_t magnitude =
        price < 0 ? 0 - static_cast<std::uint64_t>(price) : static_cast<std::uint64_t>(price);
    const std::string digits = std::to_string(magnitude);
    std::string out = price < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: for 1234567
        // that is before the second digit (six left) and the fifth (three left), giving
        // "1,234,567". The test on i keeps a comma from leading "123".
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

std::string CoinPrice::FormatPercent(float percent) {
    // As a single-precision number prints: seven significant digits first,
    // then one decimal with halves away from zero, so 2.35 shows as 2.4.
    const data::DecimalDigits rounded =
        data::DecimalDigits::FromDouble(static_cast<double>(percent), 7).RoundedToFraction(1);
    std::string text = rounded.Positional();
    // A result without a decimal point still gets its one decimal, so 2 reads "2.0%".
    if (text.find('.') == std::string::npos) text += ".0";
    return text + "%";
}

// Recovers the earlier price from the label's text, since no field holds it: "1,000" with a new
// price of 997 gives a move of -3.
void CoinPrice::ShowMove(const std::string& oldText, std::int64_t price) {
    const std::string oldDigits = WithoutAll(oldText, ',');
    std::int64_t oldPrice = 0;
    const char* end = oldDigits.data() + oldDigits.size();
    const auto [ptr, ec] = std::from_chars(oldDigits.data(), end, oldPrice);
    // Text that is not wholly a number, or one too large for 64 bits, ends here before the effect
    // is switched.
    if (ec != std::errc() || ptr != end) return;
    const std::int64_t move = price - oldPrice;
    // Switching it off first makes the effect start again even if the last one is still on.
    SetShown(_Effect, false);
    SetShown(_Effect, true);
    if (!_EffectValue) return;
    if (move < 0) {
        _EffectValue->SetText(FormatPrice(move));
        _EffectValue->SetColor(kCyan);
    } else if (move == 0) {
        _EffectValue->SetColor(kWhite);
    } else {
        // FormatPrice writes a minus but no plus, so the plus of a rise is added here.
        _EffectValue->SetText("+" + FormatPrice(move));
        _EffectValue->SetColor(kRed);
    }
}

void CoinPrice::ShowPrice(std::int64_t price) {
    if (_CurrentPrice) _CurrentPrice->SetText(FormatPrice(price));
}

}  // namespace dravel::market
