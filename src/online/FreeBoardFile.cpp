// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/FreeBoardFile.h"

#include <charconv>
#include <limits>
#include <string>

#include "online/GameWebServer.h"
#include "platform/io/JsonReader.h"
#include "platform/io/JsonWriter.h"
#include "platform/io/Log.h"

namespace dravel::online {
namespace {

// Fetches, checks and writes back the board text for the player's country. A caller awaits the
// request from Get and hands it to Read; the board it yields can go to NextNum and, with the new
// entry appended, to Post. Each refusal is logged where it is found, so callers only test for an
// absent result.
std::string BoardFile() { return GameWebServer::FreeBoardFile(GameWebServer::PlayerCountryCode()); }

}  // namespace

std::shared_ptr<platform::HttpRequest> FreeBoardFile::Get(platform::HttpClient& http) {
    return GameWebServer::GetText(http, BoardFile());
}

std::shared_ptr<platform::HttpRequest> FreeBoardFile::Post(platform::HttpClient& http,
                                                           const data::MyFreeBoardData& board) {
    return GameWebServer::SetText(http, BoardFile(), platform::ToJson(board));
}

std::optional<data::MyFreeBoardData> FreeBoardFile::Read(const platform::HttpRequest& reply) {
    if (!reply.Succeeded()) {
        platform::Log::Write("FreeBoard Err: " + reply.Error());
        return std::nullopt;
    }
    const std::string_view text = reply.Text();
    // Checked before parsing, so an oversized reply costs no JSON work; exactly 65536 bytes still
    // passes.
    if (text.size() > kMaxBytes) {
        platform::Log::Write("FreeBoard: the board file is " + std::to_string(text.size()) +
                             " bytes, too long for a board");
        return std::nullopt;
    }
    std::string error;
    std::optional<data::MyFreeBoardData> board =
        platform::FromJson<data::MyFreeBoardData>(text, error);
    if (!board) {
        platform::Log::Write("FreeBoard: the board file is not a board: " + error);
        return std::nullopt;
    }
    if (board->List.empty()) {
        platform::Log::Write("FreeBoard: the board file holds no entries");
        return std::nullopt;
    }
    return board;
}

std::optional<std::int64_t> FreeBoardFile::NextNum(const data::MyFreeBoardData& board) {
    // Calling back() on an empty list is undefined, so the board must hold an entry, as those
    // returned by Read do.
    const std::string& num = board.List.back().Num;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(num.data(), num.data() + num.size(), value);
    // The end check refuses characters that from_chars leaves unread, so "41" gives 42 but "41a"
    // gives none, as does an empty Num. The largest value is refused because adding one would
    // overflow.
    if (error != std::errc() || end != num.data() + num.size() ||
        value == std::numeric_limits<std::int64_t>::max()) {
        platform::Log::Write("FreeBoard: the newest entry's Num is not a number: " + num);
        return std::nullopt;
    }
    return value + 1;
}

}  // namespace dravel::online
