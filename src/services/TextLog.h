// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// An append-only log of replaced documents in one preallocated file, so that a group
// of writes is durable after one fdatasync of a file whose size does not change.
// A Sync makes every record added before it durable, so the syncs of successive groups
// may overlap. Each
// record carries its length, the log's epoch and a checksum; reading stops at the
// first record that does not check, so a torn tail is dropped (with a log line).
// Restart begins an empty log of a new random epoch at the start of the file: records
// of earlier epochs left behind it never check again. One process holds the log at a
// time (an exclusive lock).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace dravel::services {

class TextLog {
  public:
    struct Record {
        std::string name;
        std::string document;

        bool operator==(const Record&) const = default;
    };

    static constexpr size_t kCapacity = size_t{4} << 20;

    // Opens (or makes, filled with zeros to `capacity` bytes) the log at `path` and reads
    // its records; null (and a log line) when it cannot be used.
    static std::unique_ptr<TextLog> Open(const std::filesystem::path& path,
                                         size_t capacity = kCapacity);
    ~TextLog();
    TextLog(const TextLog&) = delete;
    TextLog& operator=(const TextLog&) = delete;

    // The records read at open, oldest first.
    const std::vector<Record>& Recovered() const { return recovered_; }
    // True when `records` fit behind the records so far.
    bool Fits(const std::vector<Record>& records) const;
    // Writes `records` behind the records so far; they are durable once a Sync that
    // starts after it returns. Adds are serialised by the caller; Syncs may overlap.
    bool Add(const std::vector<Record>& records);
    bool Sync();
    // Empties the log under a new epoch, growing the file first when fewer than `room`
    // bytes of records would fit; returns once the new start is on disk.
    bool Restart(size_t room = 0);

    // The bytes the file holds for records and their marks.
    size_t Capacity() const { return capacity_; }
    // The bytes `records` take in the log.
    static size_t SizeOf(const std::vector<Record>& records);

  private:
    TextLog(int fd, std::filesystem::path path, size_t capacity);
    bool Read();
    bool Grow(size_t capacity);
    std::string Encode(const std::vector<Record>& records) const;

    int fd_;
    std::filesystem::path path_;
    size_t capacity_;
    std::uint64_t epoch_ = 0;
    size_t end_ = 0;  // where the next record goes
    std::vector<Record> recovered_;
};

}  // namespace dravel::services
