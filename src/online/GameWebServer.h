// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The game web server's requests: the time script, the file writer and the
// shared text files, all below one base URL (the server's address and the
// product folder "Dravel/"). Callers only check for a transport error.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/MyEnums.h"
#include "platform/net/HttpClient.h"

namespace dravel::online {

class GameWebServer {
  public:
    static constexpr std::string_view kRosterFile = "TXT/AnotherUserData.txt";

    // The address of `path` below the base URL.
    static std::string Url(std::string_view path);
    // POST get_php.php, file = get_time.php: the server's month/day/year date and time.
    static std::shared_ptr<platform::HttpRequest> GetTime(platform::HttpClient& http);
    // POST set_text.php: replaces `file` (below the product folder) with `data`.
    static std::shared_ptr<platform::HttpRequest> SetText(platform::HttpClient& http,
                                                          std::string_view file, std::string data);
    // GET of a shared text file.
    static std::shared_ptr<platform::HttpRequest> GetText(platform::HttpClient& http,
                                                          std::string_view file);

    // The profile's country code; krw while there is no profile.
    static data::MyCountryCode PlayerCountryCode();
    // "TXT/SystemAlert_krw.txt"
    static std::string SystemAlertFile(data::MyCountryCode countryCode);
    // "TXT/FreeBoard_krw.txt"
    static std::string FreeBoardFile(data::MyCountryCode countryCode);

    // The day of the server's date: the second "/" field of the text before
    // the first blank; absent when that word has no "/".
    static std::optional<std::string> DayOf(std::string_view timeText);
};

}  // namespace dravel::online
