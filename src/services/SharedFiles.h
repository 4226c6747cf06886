// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The seven text files that all players share through the game web server: the
// roster, and one free board and one system alert per country code. It knows their
// names (the only paths a request may name), the document each must hold, and the
// seed of a new free board.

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

    static const std::array<File, 7>& All();
    // The file a request names, compared byte for byte; absent for every other name.
    static std::optional<File> Find(std::string_view name);
    // True when `document` is JSON of the form that `kind` files hold.
    static bool Accepts(Kind kind, std::string_view document);
};

}  // namespace dravel::services
