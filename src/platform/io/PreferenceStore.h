// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The key/value preference store: texts and integers under string keys, kept
// in one JSON file ("prefs.json") in the data directory. Every change is
// written through at once, atomically: a temporary file in the same folder,
// fsync, rename over the old file, fsync of the folder. A crash at any moment
// leaves the last completed save whole. Save() is the explicit flush; it only
// has work to do when an earlier write failed (disk full, folder gone) and
// retries it. An entry of another kind (a fraction, a list) is kept as it
// stands and written back unchanged, with one log line; it reads as absent.
// A file that cannot be read is moved aside as
// "prefs.json.unreadable-<time>" with one log line, never overwritten, and the
// store starts empty.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace dravel::platform {

class PreferenceStore {
  public:
    static constexpr std::string_view kFileName = "prefs.json";

    // Opens (and creates when needed) the store in `dataDir`.
    explicit PreferenceStore(const std::filesystem::path& dataDir);

    bool HasKey(std::string_view key) const;
    // The text under `key`; `fallback` when absent or an integer.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    // The integer under `key`; `fallback` when absent or a text.
    std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const;

    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, std::int64_t value);
    void DeleteKey(std::string_view key);

    // Flushes whatever is not on disk yet; true when the file holds every entry.
    bool Save();

    const std::filesystem::path& File() const { return file_; }
    // The entries in their stored form (the driver dumps them).
    std::string ToText() const;

  private:
    // An entry that is neither a text nor an integer, as its JSON text.
    struct Foreign {
        std::string json;
        bool operator==(const Foreign&) const = default;
    };
    using Value = std::variant<std::string, std::int64_t, Foreign>;

    void Set(std::string_view key, Value value);
    void Load();
    // Moves an unreadable file out of the way; on failure the store stops writing.
    void KeepAside(std::string_view why);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> entries_;
    bool dirty_ = false;
    // False when an unreadable file could not be moved aside: it must survive.
    bool writable_ = true;
};

}  // namespace dravel::platform
