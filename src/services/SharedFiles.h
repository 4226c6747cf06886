// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The seven text files that all players share through the game web server: the
// roster, and one free board and one system alert per country code. It knows their
// names (the only paths a request may name), the document each must hold, and the
// seeds of a new free board and of a new roster.

#include <array>
#include <optional>
#include <string_view>

namespace dravel::services {

class SharedFiles {
  public:
    enum class Kind { Roster, FreeBoard, SystemAlert };
    struct File {
        std::string_view name;  // below the product folder, as requests name it
        Kind kind;
    };

    // The folder below the data directory that holds the files.
    static constexpr std::string_view kFolder = "web";
    // A new board holds exactly this single entry ("name" and "text" in Korean).
    static constexpr std::string_view kBoardSeed =
        "{\"List\":[{\"Nick\":\"이름\",\"Num\":\"1\",\"Text\":\"텍스트\"}]}";

    // A new roster lists a crowd of stand-in players, so that a field on a fresh
    // server has bots to share it with; real players join it as they upload.
    static constexpr std::string_view kRosterSeed =
        "{\"List\":[{\"Nick\":\"돌쇠\",\"CharCode\":\"Char_01\"},{\"Nick\":\"Maple\",\"CharCode\":"
        "\"Char_02\"},{\"Nick\":\"광산왕\",\"CharCode\":\"Char_03\"},{\"Nick\":\"Rocky\","
        "\"CharCode\":\"Char_04\"},{\"Nick\":\"별빛광부\",\"CharCode\":\"Char_05\"},{\"Nick\":"
        "\"Juno\",\"CharCode\":\"Char_06\"},{\"Nick\":\"곰돌이\",\"CharCode\":\"Char_07\"},{"
        "\"Nick\":\"Nova\",\"CharCode\":\"Char_08\"},{\"Nick\":\"다람쥐\",\"CharCode\":\"Char_09\"}"
        ",{\"Nick\":\"Pixel\",\"CharCode\":\"Char_10\"},{\"Nick\":\"철수\",\"CharCode\":\"Char_"
        "01\"},{\"Nick\":\"Aiden\",\"CharCode\":\"Char_02\"},{\"Nick\":\"코인헌터\",\"CharCode\":"
        "\"Char_03\"},{\"Nick\":\"Mika\",\"CharCode\":\"Char_04\"},{\"Nick\":\"두더지\","
        "\"CharCode\":\"Char_05\"},{\"Nick\":\"Sora\",\"CharCode\":\"Char_06\"},{\"Nick\":"
        "\"은하수\",\"CharCode\":\"Char_07\"},{\"Nick\":\"Leo\",\"CharCode\":\"Char_08\"},{"
        "\"Nick\":\"보석공주\",\"CharCode\":\"Char_09\"},{\"Nick\":\"Tiny\",\"CharCode\":\"Char_"
        "10\"}]}";

    // The document a new file of that kind starts with; none for system alerts.
    static std::optional<std::string_view> SeedOf(Kind kind);
    static const std::array<File, 7>& All();
    // The file a request names, compared byte for byte; absent for every other name.
    static std::optional<File> Find(std::string_view name);
    // True when `document` is JSON of the form that `kind` files hold.
    static bool Accepts(Kind kind, std::string_view document);
};

}  // namespace dravel::services
