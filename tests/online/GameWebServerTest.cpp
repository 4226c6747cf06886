// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "online/GameFixture.h"
#include "online/GameWebServer.h"

namespace dravel::online {
namespace {

// Checks how the day is cut out of a server date, how shared files are named for a country, and
// which requests go out through the HTTP client. The first two tests call static functions and
// need no engine; the last one uses the game fixture, whose installed settings supply the base
// URL.
TEST(GameWebServer, DayIsTheSecondDateFieldBeforeTheFirstBlank) {
    struct Case {
        const char* text;
        std::optional<std::string> day;
    };
    // The field comes back as text, so "07" keeps its zero. "12/" has a second field that is
    // empty, which differs from no day at all: "10:00 12/23/2026" gives nullopt because no slash
    // comes before the blank.
    for (const Case& c : {Case{"12/23/2026 10:00:00 AM", "23"}, Case{"1/5/2026", "5"},
                          Case{"12/07/2026 23:59:59", "07"}, Case{"12/", ""},
                          Case{"12-23-2026 10:00", std::nullopt}, Case{"", std::nullopt},
                          Case{"10:00 12/23/2026", std::nullopt}}) {
        EXPECT_EQ(GameWebServer::DayOf(c.text), c.day) << c.text;
    }
}

TEST(GameWebServer, SharedFilesArePerCountry) {
    EXPECT_EQ(GameWebServer::SystemAlertFile(data::MyCountryCode::jpy), "TXT/SystemAlert_jpy.txt");
    EXPECT_EQ(GameWebServer::FreeBoardFile(data::MyCountryCode::usd), "TXT/FreeBoard_usd.txt");
}

class GameWebServerRequests : public test::GameFixture {};

TEST_F(GameWebServerRequests, RequestsGoBelowTheBaseUrl) {
    InstallServices();
    platform::HttpClient& client = engine.Http();
    GameWebServer::GetTime(client);
    GameWebServer::SetText(client, "TXT/SystemAlert_krw.txt", "{\"ID\":1}");
    GameWebServer::GetText(client, GameWebServer::kRosterFile);

    // No step is run first: requests are recorded as soon as they are started.
    const auto& sent = http().Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].url, "http://game.test/Dravel/get_php.php");
    EXPECT_EQ(sent[0].form, (platform::HttpForm{{"file", "get_time.php"}}));
    EXPECT_EQ(sent[1].url, "http://game.test/Dravel/set_text.php");
    EXPECT_EQ(sent[1].form,
              (platform::HttpForm{{"file", "TXT/SystemAlert_krw.txt"}, {"data", "{\"ID\":1}"}}));
    EXPECT_EQ(sent[2].method, "GET");
    EXPECT_EQ(sent[2].url, "http://game.test/Dravel/TXT/AnotherUserData.txt");
}

}  // namespace
}  // namespace dravel::online
