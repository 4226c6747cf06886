// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/FolderLeaderboard.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/io/Log.h"

namespace dravel::services {
using nlohmann::json;
using platform::Log;

namespace {

// Keeps a ranked score list in memory and in a JSON file that is rewritten whole at each change.
// Add and Clear save the new state first and only then change memory, so after a failed save
// readers still see the old board. Insertion and the top list both rely on rank order, which Load
// sets up by sorting. Parsing is all or nothing: one bad entry makes the whole file count as
// unreadable.
std::optional<std::vector<LeaderboardEntry>> EntriesFrom(const std::string& text) {
    const json document = json::parse(text, nullptr, false);
    if (!document.is_object() || !document.contains("entries") || !document["entries"].is_array()) {
        return std::nullopt;
    }
    std::vector<LeaderboardEntry> entries;
    for (const json& item : document["entries"]) {
        std::optional<LeaderboardEntry> entry = LeaderboardEntry::FromJson(item);
        if (!entry) return std::nullopt;
        entries.push_back(std::move(*entry));
    }
    return entries;
}

}  // namespace

FolderLeaderboard::FolderLeaderboard(AtomicFileStore& store) : store_(store) {}

bool FolderLeaderboard::Load() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    const std::optional<std::string> text = store_.Read(std::string(kFileName));
    if (!text) return true;
    std::optional<std::vector<LeaderboardEntry>> entries = EntriesFrom(*text);
    if (!entries) {
        Log::Write("Leaderboard: " + std::string(kFileName) + " is unreadable; starting empty");
        return store_.KeepAside(std::string(kFileName)).has_value();
    }
    entries_ = std::move(*entries);
    std::sort(entries_.begin(), entries_.end(), LeaderboardEntry::Before);
    for (const LeaderboardEntry& entry : entries_) {
        // Serials continue above the highest stored one: stored 3 and 8 make the next 9.
        nextSerial_ = std::max(nextSerial_, entry.serial + 1);
    }
    return true;
}

bool FolderLeaderboard::Add(LeaderboardEntry entry) {
    std::lock_guard lock(mutex_);
    std::vector<LeaderboardEntry> entries = entries_;
    const auto same = std::find_if(entries.begin(), entries.end(),
                                   [&](const LeaderboardEntry& e) { return e.name == entry.name; });
    if (same != entries.end()) {
        // An equal or lower score keeps the old entry and counts as success, with nothing written.
        if (same->score >= entry.score) return true;
        entries.erase(same);
    }
    entry.serial = nextSerial_;
    // upper_bound needs the list sorted, and places the entry after those that rank equal to it.
    entries.insert(
        std::upper_bound(entries.begin(), entries.end(), entry, LeaderboardEntry::Before), entry);
    // The entry dropped may be the new one; the call still returns true once the list is saved.
    if (entries.size() > kMaxEntries) entries.pop_back();
    if (!Save(entries)) return false;
    entries_ = std::move(entries);
    ++nextSerial_;
    return true;
}

std::optional<std::vector<LeaderboardEntry>> FolderLeaderboard::Top(size_t count) {
    std::lock_guard lock(mutex_);
    const auto end =
        entries_.begin() + static_cast<std::ptrdiff_t>(std::min(count, entries_.size()));
    return std::vector<LeaderboardEntry>(entries_.begin(), end);
}

bool FolderLeaderboard::Clear() {
    std::lock_guard lock(mutex_);
    // nextSerial_ is left as it is, so entries added later in this run still get higher serials
    // than those cleared.
    if (!Save({})) return false;
    entries_.clear();
    return true;
}

bool FolderLeaderboard::Save(const std::vector<LeaderboardEntry>& entries) const {
    json list = json::array();
    for (const LeaderboardEntry& entry : entries) list.push_back(entry.ToJson());
    const json document = {{"entries", std::move(list)}};
    return store_.Write(std::string(kFileName),
                        document.dump(1, '\t', false, json::error_handler_t::replace) + "\n");
}

}  // namespace dravel::services
