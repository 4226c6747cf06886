// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// One game per data folder: the lock is an exclusive advisory lock on the file
// "dravel.lock" in the folder, held while the game runs and let go by the
// system when the process ends, however it ends. A second game on the same
// folder cannot take it; games on other folders never meet.

#include <filesystem>
#include <optional>
#include <string>

namespace dravel::app {

class DataFolderLock {
  public:
    static constexpr const char* kFileName = "dravel.lock";

    // The held lock; no value, with `error` saying why, when another game
    // holds it or the lock file cannot be made.
    static std::optional<DataFolderLock> Take(const std::filesystem::path& dataDir,
                                              std::string& error);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}

    int fd_ = -1;
};

}  // namespace dravel::app
