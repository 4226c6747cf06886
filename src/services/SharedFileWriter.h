// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Brings the shared files in the folder up to the documents of the shared text store
// on a thread of its own, a little after they change, without waiting for the disk
// (the write log holds them durably meanwhile), and writes every changed file durably
// before the log is emptied. A file is only ever replaced whole.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "services/AtomicFileStore.h"

namespace dravel::services {

class SharedFileWriter {
  public:
    using Documents = std::function<std::optional<std::string>(std::string_view name)>;
    static constexpr std::chrono::milliseconds kInterval{20};

    // Writes the documents `documents` gives for each name as the file
    // `folder`/name of `files`.
    SharedFileWriter(AtomicFileStore& files, std::filesystem::path folder, Documents documents);
    ~SharedFileWriter();
    SharedFileWriter(const SharedFileWriter&) = delete;
    SharedFileWriter& operator=(const SharedFileWriter&) = delete;

    // The document of `name` changed and is durable in the write log.
    void Changed(const std::string& name);
    // Writes every file changed since the last call durably; once it succeeds, the log
    // may be emptied. Not called while a change is being handed in.
    bool MakeDurable();

  private:
    void Run();
    void PublishChanged();
    std::filesystem::path PathOf(const std::string& name) const;

    AtomicFileStore& files_;
    std::filesystem::path folder_;
    Documents documents_;
    std::mutex writingMutex_;  // held while files are replaced
    std::mutex mutex_;
    std::condition_variable wake_;
    std::set<std::string> notDurable_;   // changed since the last MakeDurable
    std::set<std::string> unpublished_;  // changed since the file was last replaced
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace dravel::services
