// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "market/ConnectToServer.h"

#include <memory>
#include <string>

#include "data/UserMgr.h"
#include "market/ExchangeRatePage.h"
#include "online/GameServices.h"
#include "online/GameWebServer.h"
#include "online/RetryPause.h"
#include "platform/engine/Engine.h"
#include "platform/io/Log.h"
#include "platform/net/HttpClient.h"

namespace dravel::market {

// Starts three independent routines that bring outside data into the game. Two of them ask for the
// server day and the dollar quote, try again after a pause while a reply fails or cannot be read,
// and end once they have stored their result in the player data. The third runs on, counting
// seconds in _CurrentTime, which the countdown label shows and which sets off the price refresh on
// reaching _MaxTime.
void ConnectToServer::Start() {
    StartRoutine("GetToDay", GetToDay());
    StartRoutine("GetExchangeRate", GetExchangeRate());
    StartRoutine("ReloadLoop", ReloadLoop());
}

// Only starts the fetches and does not wait for them, so a slow reply for one coin holds up
// neither the others nor the countdown. Entries whose object is gone are skipped.
void ConnectToServer::ReloadAllCoinPrice() {
    for (const platform::ComponentRef<CoinPrice>& price : _CoinPriceList) {
        if (CoinPrice* entry = price.Get()) entry->LoadCurrentPrice();
    }
}

platform::Routine ConnectToServer::GetToDay() {
    // Every failed try ("continue") waits its pause and asks again.
    for (online::RetryPause pause;; co_await platform::WaitSeconds(pause.Next())) {
        const std::shared_ptr<platform::HttpRequest> request =
            online::GameWebServer::GetTime(engine().Http());
        co_await platform::WaitForReply(request);
        if (!request->Succeeded()) {
            platform::Log::Write("ToDay Err: " + request->Error());
            continue;
        }
        const std::optional<std::string> day = online::GameWebServer::DayOf(request->Text());
        if (!day) {
            platform::Log::Write("ToDay Err: not a server date: " + request->Text().substr(0, 64));
            continue;
        }
        data::UserMgr* user = data::UserMgr::Singleton;
        // With no player data to update the routine ends; it does not try again.
        if (user == nullptr) co_return;
        // The comparison has to come before the new day is stored, or the two would always match
        // and the daily data would never be reset. The same day leaves that data as it is.
        if (*day != user->_ToDay.value_or("")) user->ResetDailyData();
        user->_ToDay = *day;
        co_return;
    }
}

platform::Routine ConnectToServer::GetExchangeRate() {
    const std::string url = platform::HttpClient::JoinUrl(
        online::GameServices::Config().exchangeRateUrl, ExchangeRatePage::kPath);
    for (online::RetryPause pause;; co_await platform::WaitSeconds(pause.Next())) {
        const std::shared_ptr<platform::HttpRequest> request = engine().Http().Get(url);
        co_await platform::WaitForReply(request);
        if (!request->Succeeded()) {
            platform::Log::Write("ExchangeRate Err: " + request->Error());
            continue;
        }
        const std::optional<float> won = ExchangeRatePage::WonPerDollar(request->Text());
        if (!won) {
            platform::Log::Write("ExchangeRate Err: no dollar quote on " + url);
            continue;
        }
        if (data::UserMgr* user = data::UserMgr::Singleton) {
            // The won quote is turned into money per crystal before it is stored: 1,083.25 won is
            // rounded to 1,083.2 and times 5.5 gives about 5,957.6.
            user->_CrystalExchangeRate = ExchangeRatePage::CrystalRate(*won);
        }
        co_return;
    }
}

platform::Routine ConnectToServer::ReloadLoop() {
    _MaxTime = 15;
    // Starting at 1 makes the first countdown run from "14" and the first refresh come after 14
    // waits; each later round starts at 0, shows "15" and takes 15. The price entries make their
    // first fetch themselves in their own Start.
    _CurrentTime = 1;
    for (;;) {
        ShowLateTime();
        co_await platform::WaitSeconds(1.0);
        ++_CurrentTime;
        if (_CurrentTime >= _MaxTime) {
            _CurrentTime = 0;
            ReloadAllCoinPrice();
        }
    }
}

// Shows at least two digits, 7 as "07", and does not go below "00" should _CurrentTime pass
// _MaxTime.
void ConnectToServer::ShowLateTime() {
    if (!_LateTimeLabel) return;
    const std::int32_t left = _MaxTime - _CurrentTime;
    std::string text = std::to_string(left < 0 ? 0 : left);
    if (text.size() < 2) text.insert(0, "0");
    _LateTimeLabel->SetText(text);
}

}  // namespace dravel::market
