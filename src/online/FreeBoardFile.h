// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The free board's file on the game web server, "TXT/FreeBoard_<cc>.txt" for
// the player's country: reading it, the number of the next entry and writing
// it back whole. A text that is not a board, a board with no entries, an
// oversized text and a last number that is not a number are each logged and
// read as no board.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "data/MyFreeBoardData.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"

namespace dravel::online {

class FreeBoardFile {
  public:
    // Far beyond ten short entries; a longer text is not a board.
    static constexpr size_t kMaxBytes = 64 * 1024;

    static std::shared_ptr<platform::HttpRequest> Get(platform::HttpClient& http);
    // POSTs the whole board to set_text.php.
    static std::shared_ptr<platform::HttpRequest> Post(platform::HttpClient& http,
                                                       const data::MyFreeBoardData& board);
    // The board in a reply, oldest first; none (logged) when the request
    // failed or its text is no board.
    static std::optional<data::MyFreeBoardData> Read(const platform::HttpRequest& reply);
    // The newest entry's number plus one; none (logged) when it is not a
    // decimal number below the largest 64-bit one.
    static std::optional<std::int64_t> NextNum(const data::MyFreeBoardData& board);
};

}  // namespace dravel::online
