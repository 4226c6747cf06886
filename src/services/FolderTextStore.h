// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The shared text files as files in the shared folder of the data directory, kept in
// memory for reads. A write is acknowledged once durable in the write log: writes
// that arrive together are logged as one group with one fdatasync, and up to
// kGroupsInFlight groups wait for the disk at once, each on a sync thread of the store
// (a group's sync covers every group before it). One is best: syncs of one file wait
// for each other in the kernel, so that more groups in flight are only smaller groups
// and more syncs. Groups take effect and are acknowledged in log order, from the sync
// threads, the acknowledgements outside the lock that writers take, so that a loop
// handing in a write never waits for them. The files follow a little later, whole
// (SharedFileWriter); they are made durable and the log emptied when it fills, after a
// failed sync and at a stop. Writes wait meanwhile, for syncs that may take long on a
// busy disk, so a log that fills within kLeastLogLife is doubled (up to kMostLogBytes)
// as it is emptied. At start, the writes the log holds are put durably into
// their files first.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "services/AtomicFileStore.h"
#include "services/SharedFileWriter.h"
#include "services/SharedTextStore.h"
#include "services/TextLog.h"

namespace dravel::services {

class FolderTextStore : public SharedTextStore {
  public:
    static constexpr size_t kGroupsInFlight = 1;
    static constexpr std::chrono::seconds kLeastLogLife{10};
    static constexpr size_t kMostLogBytes = size_t{32} << 20;

    // The store of `dataDir`; null (and a log line) when its log cannot be used or the
    // writes it holds cannot be put into their files.
    static std::unique_ptr<FolderTextStore> Open(const std::filesystem::path& dataDir);
    // Completes the writes still on their way first.
    ~FolderTextStore() override;

    std::optional<std::string> Read(std::string_view name) override;
    bool Write(std::string_view name, std::string_view document) override;
    void WriteAsync(std::string_view name, std::string_view document, Done done) override;
    bool Seed(std::string_view name, std::string_view document) override;

  private:
    // The writes logged together: the newest document of each name.
    struct Group {
        void Put(std::string_view name, std::string_view document, Done done);
        void Finish(bool ok);

        std::vector<TextLog::Record> records;
        std::vector<Done> dones;
        bool synced = false;
        bool ok = false;
    };
    using Lock = std::unique_lock<std::mutex>;

    FolderTextStore(const std::filesystem::path& dataDir, std::unique_ptr<TextLog> log);
    static std::filesystem::path PathOf(std::string_view name);
    bool Recover();
    void SyncGroups();
    void Commit(Lock& lock);
    bool MakeRoom(Lock& lock, const std::vector<TextLog::Record>& records);
    size_t RoomAfterRestart(const std::vector<TextLog::Record>& records) const;
    void CompleteSynced(Lock& lock);
    void Acknowledge(Lock& lock);
    bool MayCommit() const {
        return !open_->records.empty() && inFlight_.size() < kGroupsInFlight && !emptyingLog_;
    }
    void SetDocument(const std::string& name, std::string_view document);

    AtomicFileStore files_;
    std::unique_ptr<TextLog> log_;

    std::mutex groupMutex_;
    std::condition_variable idle_;  // no group in flight
    std::condition_variable work_;  // the open group may be committed, or the store stops
    std::shared_ptr<Group> open_ = std::make_shared<Group>();
    std::deque<std::shared_ptr<Group>> inFlight_;   // in log order
    std::deque<std::shared_ptr<Group>> completed_;  // in effect, to be acknowledged in order
    bool acknowledging_ = false;  // a sync thread acknowledges completed_, the lock let go
    bool emptyingLog_ = false;
    bool logBroken_ = false;  // a sync failed: the log is emptied before the next group
    std::chrono::steady_clock::time_point logStarted_ = std::chrono::steady_clock::now();
    bool recovered_ = false;  // the log's writes are in the files: it may be emptied
    bool stopping_ = false;

    std::mutex documentsMutex_;
    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> documents_;

    SharedFileWriter writer_;           // its thread reads the documents
    std::vector<std::thread> syncers_;  // last: they use everything above
};

}  // namespace dravel::services
