// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/io/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/io/Log.h"
#include "platform/io/TextFile.h"

namespace dravel::platform {
namespace {

using nlohmann::json;

// Keeps preferences in a sorted map in memory that mirrors one JSON file. The constructor loads
// the file; later reads use the map alone, while a change marks the store dirty and goes straight
// to Save, which writes the whole document to a temporary file and swaps it in. dirty_ stays set
// until a swap succeeds, so the next change or explicit Save retries a failed one. If an
// unreadable file cannot be moved aside, writable_ turns false and changes live in memory only.
std::string ErrnoText(std::string_view what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Closes a file descriptor; true when it closed cleanly.
bool CloseFd(int fd) { return ::close(fd) == 0; }

// write may take only part of the data, so the loop goes on with the rest. An interrupted call is
// repeated, and a result of zero counts as failure, since repeating it could loop forever.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes a rename in this folder durable: fsync on a file alone does not cover its directory entry.
bool SyncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    return CloseFd(fd) && synced;
}

// Replaces `file` with `text` so that a crash leaves either the old or the new
// content whole; the error text on failure.
std::optional<std::string> ReplaceAtomically(const std::filesystem::path& file,
                                             std::string_view text) {
    // A name of its own for each write: no other writer can take it over.
    std::string temp = file.string() + ".tmp-XXXXXX";
    // mkostemp replaces the X's inside temp, so temp names the real file from here on. The file
    // lies beside the target because rename is atomic only within one file system.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return ErrnoText("cannot create " + temp);
    // The data has to be on disk before the rename. Otherwise a crash could leave the final name
    // pointing at empty or partial content.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // CloseFd stands first so that the descriptor is closed even when writing failed.
    if (!CloseFd(fd) || !written) {
        // The text is built before unlink runs, because unlink may change errno.
        auto error = ErrnoText("cannot write " + temp);
        ::unlink(temp.c_str());
        return error;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        auto error = ErrnoText("cannot replace " + file.string());
        ::unlink(temp.c_str());
        return error;
    }
    // The new content is already in place here. Reporting the failure keeps the store dirty, so a
    // later Save writes the same content again.
    if (!SyncDirectory(file.parent_path())) return ErrnoText("cannot sync " + file.string());
    return std::nullopt;
}

// The parser holds non-negative integers as unsigned, and one above the signed maximum would
// change its value when read as int64. 9223372036854775808 is therefore refused here and kept as a
// Foreign entry.
bool FitsInt64(const json& number) {
    return !number.is_number_unsigned() ||
           number.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
}

// "20240131-235959": a stamp for names of files kept aside.
std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& dataDir)
    : file_(dataDir / kFileName) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error)
        Log::Write("Preferences: cannot create " + dataDir.string() + ": " + error.message());
    Load();
}

// True for an entry of any kind, even one for which GetString and GetInt both return the fallback.
bool PreferenceStore::HasKey(std::string_view key) const { return entries_.contains(key); }

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return std::string(fallback);
    // get_if gives null for another kind, so an integer or a Foreign entry yields the fallback and
    // is not converted.
    const auto* text = std::get_if<std::string>(&found->second);
    return text != nullptr ? *text : std::string(fallback);
}

std::int64_t PreferenceStore::GetInt(std::string_view key, std::int64_t fallback) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return fallback;
    const auto* number = std::get_if<std::int64_t>(&found->second);
    return number != nullptr ? *number : fallback;
}

void PreferenceStore::SetString(std::string_view key, std::string value) {
    Set(key, Value(std::move(value)));
}

void PreferenceStore::SetInt(std::string_view key, std::int64_t value) { Set(key, Value(value)); }

void PreferenceStore::Set(std::string_view key, Value value) {
    const auto found = entries_.find(key);
    // An equal value costs no disk write. The comparison includes the kind, so the text "5" does
    // replace the integer 5.
    if (found != entries_.end() && found->second == value) return;
    if (found != entries_.end()) {
        found->second = std::move(value);
    } else {
        entries_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
    Save();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return;
    entries_.erase(found);
    dirty_ = true;
    Save();
}

bool PreferenceStore::Save() {
    if (!dirty_) return true;
    // The change stays in the map with dirty_ still set, so each later Save reports false too.
    if (!writable_) return false;
    if (const auto error = ReplaceAtomically(file_, ToText())) {
        Log::Write("Preferences: not saved, " + *error);
        return false;
    }
    dirty_ = false;
    return true;
}

std::string PreferenceStore::ToText() const {
    json document = json::object();
    for (const auto& [key, value] : entries_) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            document[key] = *text;
        } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
            document[key] = *number;
        } else {
            // Parsed again so that the document holds the value itself; assigning the text
            // directly would store a quoted string.
            document[key] = json::parse(std::get<Foreign>(value).json);
        }
    }
    // Invalid UTF-8 cannot be stored as JSON text; such bytes become U+FFFD.
    return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

void PreferenceStore::Load() {
    std::error_code error;
    // Only a file known to be missing counts as a first start. If the check itself fails, the read
    // below goes ahead and its failure is reported.
    if (!std::filesystem::exists(file_, error) && !error) return;
    std::string why;
    const auto text = TextFile::Read(file_, why);
    if (!text) return KeepAside("it cannot be read: " + why);
    // The false argument turns parse exceptions off; bad text comes back as a discarded value.
    const json document = json::parse(*text, nullptr, false);
    if (document.is_discarded()) return KeepAside("not valid JSON");
    if (!document.is_object()) return KeepAside("not a JSON object");
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            // Entries go straight into the map and not through Set, so loading leaves dirty_ false
            // and does not rewrite the file.
            entries_.emplace(key, value.get<std::string>());
        } else if (value.is_number_integer() && FitsInt64(value)) {
            entries_.emplace(key, value.get<std::int64_t>());
        } else {
            // Fractions, lists, booleans, nulls, objects and integers too large for int64 end up
            // here.
            entries_.emplace(key, Foreign{value.dump()});
            Log::Write("Preferences: entry \"" + key +
                       "\" is neither a text nor an integer; kept as it is");
        }
    }
}

void PreferenceStore::KeepAside(std::string_view why) {
    const std::string base = file_.string() + ".unreadable-" + TimeStamp();
    std::filesystem::path aside = base;
    std::error_code error;
    // The stamp counts whole seconds, so a second file set aside within the same second would get
    // the same name, and rename would replace the first. The loop tries "-1", "-2" and so on until
    // a name is free.
    for (int n = 1; std::filesystem::exists(aside, error); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    if (::rename(file_.c_str(), aside.c_str()) != 0) {
        writable_ = false;
        Log::Write("Preferences: " + file_.string() + " is unreadable (" + std::string(why) +
                   ") and cannot be moved aside (" + std::strerror(errno) +
                   "); it is left as it is and nothing will be saved");
        return;
    }
    SyncDirectory(file_.parent_path());
    Log::Write("Preferences: " + file_.string() + " is unreadable (" + std::string(why) +
               "); kept as " + aside.string() + ", starting with no preferences");
}

}  // namespace dravel::platform
