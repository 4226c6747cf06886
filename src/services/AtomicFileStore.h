// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The services' files below one data directory. A write replaces a file whole:
// a temporary file in the same folder, fsync, rename over the old one, fsync of the
// folder, so a reader sees either the old or the new document and a crash never
// tears one. Disk writes to one file are serialised; writers that arrive while one is
// under way are served together by the next disk write, of the newest document (the
// later write wins either way), so a burst costs two disk writes, not one per writer.
// Reads take no lock. Paths are the services' own names relative to the root;
// absolute paths and ".." are refused.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace dravel::services {

class AtomicFileStore {
  public:
    static constexpr std::filesystem::perms kShared =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
        std::filesystem::perms::group_read | std::filesystem::perms::others_read;
    static constexpr std::filesystem::perms kPrivate =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

    explicit AtomicFileStore(std::filesystem::path root);
    AtomicFileStore(const AtomicFileStore&) = delete;
    AtomicFileStore& operator=(const AtomicFileStore&) = delete;

    const std::filesystem::path& Root() const { return root_; }

    // Replaces `relative` with `content`, creating its folders, and returns once it (or a
    // newer document) is on disk; false (and a log line) when the disk refused.
    bool Write(const std::filesystem::path& relative, std::string_view content,
               std::filesystem::perms mode = kShared);
    // Replaces `relative` with `content` for every reader at once without waiting for the
    // disk: a killed process loses nothing, a machine that stops may. For files whose
    // documents are made durable elsewhere; the caller serialises writes of one file.
    // The temporary file is made in the root folder, so the file's own folder only
    // ever holds whole documents.
    bool Publish(const std::filesystem::path& relative, std::string_view content,
                 std::filesystem::perms mode = kShared);
    // The whole file; absent when it does not exist or cannot be read.
    std::optional<std::string> Read(const std::filesystem::path& relative) const;
    bool Exists(const std::filesystem::path& relative) const;
    // Removes the temporary files that writers killed mid-write left behind (those of a
    // process still running are kept); returns how many.
    size_t RemoveLeftTemporaries();
    // Renames an unreadable file to "<name>.broken-<unix time>" so that it is kept,
    // never overwritten; returns the new path.
    std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& relative);

  private:
    // The writes of one file: generations count the documents handed in and on disk.
    struct FileState {
        std::mutex mutex;
        std::condition_variable written;
        std::string pending;  // the newest document not yet taken for writing
        std::filesystem::perms pendingMode = kShared;
        std::uint64_t requested = 0;
        std::uint64_t writtenUpTo = 0;
        bool writing = false;
        bool lastWriteOk = true;
    };

    std::optional<std::filesystem::path> Resolve(const std::filesystem::path& relative) const;
    FileState& StateFor(const std::filesystem::path& path);
    enum class Durability { kOnDisk, kVisible };
    static bool WriteFile(const std::filesystem::path& path,
                          const std::filesystem::path& temporaryFolder, std::string_view content,
                          std::filesystem::perms mode, Durability durability);

    std::filesystem::path root_;
    std::mutex statesMutex_;
    std::map<std::string, FileState> states_;
};

}  // namespace dravel::services
