// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/Leaderboard.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/io/Log.h"

namespace dravel::services {
using nlohmann::json;
using platform::Log;

namespace {

json ToJson(const LeaderboardEntry& entry) {
    return {{"name", entry.name}, {"score", entry.score},        {"seconds", entry.seconds},
            {"text", entry.text}, {"posted_at", entry.postedAt}, {"serial", entry.serial}};
}

// value gives null for a missing key, so missing and wrongly typed fields fail alike. is_object
// must be tested first, because value throws on anything else.
std::optional<LeaderboardEntry> EntryFrom(const json& item) {
    const bool complete = item.is_object() && item.value("name", json()).is_string() &&
                          item.value("text", json()).is_string() &&
                          item.value("score", json()).is_number_integer() &&
                          item.value("seconds", json()).is_number_integer() &&
                          item.value("posted_at", json()).is_number_integer() &&
                          item.value("serial", json()).is_number_unsigned();
    if (!complete) return std::nullopt;
    return LeaderboardEntry{
        item["name"].get<std::string>(),       item["score"].get<std::int64_t>(),
        item["seconds"].get<std::int64_t>(),   item["text"].get<std::string>(),
        item["posted_at"].get<std::int64_t>(), item["serial"].get<std::uint64_t>()};
}

std::optional<std::vector<LeaderboardEntry>> EntriesFrom(const std::string& text) {
    // With exceptions off, broken JSON gives a discarded value, which is no object and so fails
    // the next check.
    const json document = json::parse(text, nullptr, false);
    if (!document.is_object() || !document.contains("entries") || !document["entries"].is_array()) {
        return std::nullopt;
    }
    std::vector<LeaderboardEntry> entries;
    for (const json& item : document["entries"]) {
        std::optional<LeaderboardEntry> entry = EntryFrom(item);
        // One bad entry rejects the whole document, rather than loading a board with silent gaps.
        if (!entry) return std::nullopt;
        entries.push_back(std::move(*entry));
    }
    return entries;
}

}  // namespace

Leaderboard::Leaderboard(AtomicFileStore& store) : store_(store) {}

// A strict order, as sort and upper_bound require: an entry never comes before itself. Score 90
// precedes 70; of two 70s the one with the lower serial does.
bool Leaderboard::Before(const LeaderboardEntry& a, const LeaderboardEntry& b) {
    if (a.score != b.score) return a.score > b.score;
    return a.serial < b.serial;
}

bool Leaderboard::Load() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    const std::optional<std::string> text = store_.Read(std::string(kFileName));
    // No stored text counts as an empty board, not as a failure.
    if (!text) return true;
    std::optional<std::vector<LeaderboardEntry>> entries = EntriesFrom(*text);
    if (!entries) {
        Log::Write("Leaderboard: " + std::string(kFileName) + " is unreadable; starting empty");
        // Fails if the unreadable file could not be kept aside, since the next Save would write
        // over it.
        return store_.KeepAside(std::string(kFileName)).has_value();
    }
    entries_ = std::move(*entries);
    // Add searches with upper_bound, which relies on this order.
    std::sort(entries_.begin(), entries_.end(), Before);
    for (const LeaderboardEntry& entry : entries_) {
        // Ends one past the highest stored serial: 3 and 7 give 8. New posts thus rank behind
        // older ones of equal score.
        nextSerial_ = std::max(nextSerial_, entry.serial + 1);
    }
    return true;
}

// Changes a copy and takes it over only after Save succeeded, so a failed write leaves both the
// board and the next serial as they were.
bool Leaderboard::Add(LeaderboardEntry entry) {
    std::lock_guard lock(mutex_);
    std::vector<LeaderboardEntry> entries = entries_;
    const auto same = std::find_if(entries.begin(), entries.end(),
                                   [&](const LeaderboardEntry& e) { return e.name == entry.name; });
    if (same != entries.end()) {
        // An equal score also changes nothing, so the name keeps its earlier place in a tie. It
        // counts as success without a write.
        if (same->score >= entry.score) return true;
        entries.erase(same);
    }
    entry.serial = nextSerial_;
    // With 90 and 70 on the board, a new 70 has the higher serial and lands after the old one.
    entries.insert(std::upper_bound(entries.begin(), entries.end(), entry, Before), entry);
    // On a full board the new entry may itself be the lowest and drop out here; the call still
    // returns true.
    if (entries.size() > kMaxEntries) entries.pop_back();
    if (!Save(entries)) return false;
    entries_ = std::move(entries);
    ++nextSerial_;
    return true;
}

std::vector<LeaderboardEntry> Leaderboard::Top(size_t count) const {
    std::lock_guard lock(mutex_);
    // A count beyond the board's size is cut to it, so the iterator never passes the end.
    const auto end =
        entries_.begin() + static_cast<std::ptrdiff_t>(std::min(count, entries_.size()));
    return {entries_.begin(), end};
}

bool Leaderboard::Clear() {
    std::lock_guard lock(mutex_);
    // Stores the empty board before dropping the entries, so a failed write keeps them.
    // nextSerial_ runs on.
    if (!Save({})) return false;
    entries_.clear();
    return true;
}

bool Leaderboard::Save(const std::vector<LeaderboardEntry>& entries) const {
    json list = json::array();
    for (const LeaderboardEntry& entry : entries) list.push_back(ToJson(entry));
    const json document = {{"entries", std::move(list)}};
    // The replace handler turns invalid UTF-8 into a replacement character; by default dump would
    // throw on it.
    return store_.Write(std::string(kFileName),
                        document.dump(1, '\t', false, json::error_handler_t::replace) + "\n");
}

}  // namespace dravel::services
