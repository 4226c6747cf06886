// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The shared text files as files in the shared folder of the data directory, kept in
// memory for reads. A write is acknowledged once durable in the write log: writes
// that arrive together are logged as one group with one fdatasync, on the sync thread
// of the store, one group at a time (syncs of one file wait for each other in the
// kernel, so that more groups at once are only smaller groups and more syncs). The
// writes that arrive meanwhile gather in the next group. A group takes effect as soon
// as it is durable, in log order, and its acknowledgements go out from a thread of
// their own (Acknowledger), so that the sync thread starts the next group at once and a
// loop handing in a write never waits for them. The sync thread spins for a short while
// for the next write before it sleeps (BriefSpin.h). The files follow a little later,
// whole (SharedFileWriter); they are made durable and the log emptied when it fills,
// after a failed sync and at a stop. Writes wait meanwhile, for syncs that may take
// long on a busy disk, so a log that fills within kLeastLogLife is doubled (up to
// kMostLogBytes) as it is emptied. At start, the writes the log holds are put durably
// into their files first.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "services/Acknowledger.h"
#include "services/AtomicFileStore.h"
#include "services/SharedFileWriter.h"
#include "services/SharedTextStore.h"
#include "services/TextLog.h"

namespace dravel::services {

class FolderTextStore : public SharedTextStore {
  public:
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

        std::vector<TextLog::Record> records;
        std::vector<Done> dones;
    };
    using Lock = std::unique_lock<std::mutex>;

    FolderTextStore(const std::filesystem::path& dataDir, std::unique_ptr<TextLog> log);
    static std::filesystem::path PathOf(std::string_view name);
    bool Recover();
    void SyncGroups();
    bool Commit(const Group& group);
    bool MakeRoom(const std::vector<TextLog::Record>& records);
    size_t RoomAfterRestart(const std::vector<TextLog::Record>& records) const;
    void TakeEffect(Group& group);
    void SetDocument(const std::string& name, std::string document);

    AtomicFileStore files_;
    std::unique_ptr<TextLog> log_;

    // Held by the loops that hand in writes: only to gather them, never for the disk.
    std::mutex groupMutex_;
    std::condition_variable idle_;  // no group is being logged
    std::condition_variable work_;  // a write came, or the store stops
    Group open_;
    std::atomic<size_t> openWrites_ = 0;  // in open_: read by the spinning sync thread
    bool syncing_ = false;
    std::atomic<bool> stopping_ = false;

    // The sync thread's alone, the log and its state.
    bool logBroken_ = false;  // a sync failed: the log is emptied before the next group
    std::chrono::steady_clock::time_point logStarted_ = std::chrono::steady_clock::now();
    bool recovered_ = false;  // the log's writes are in the files: it may be emptied

    std::mutex documentsMutex_;
    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> documents_;

    SharedFileWriter writer_;    // its thread reads the documents
    Acknowledger acknowledger_;  // answers the writes of the sync thread
    std::thread syncer_;         // last: it uses everything above
};

}  // namespace dravel::services
