// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/FolderTextStore.h"

#include <algorithm>
#include <future>
#include <utility>

#include "platform/io/Log.h"
#include "services/SharedFiles.h"

namespace dravel::services {
namespace fs = std::filesystem;
using platform::Log;

namespace {

constexpr std::string_view kLogName = "write.log";

}  // namespace

void FolderTextStore::Group::Put(std::string_view name, std::string_view document, Done done) {
    dones.push_back(std::move(done));
    const auto same =
        std::find_if(records.begin(), records.end(),
                     [name](const TextLog::Record& record) { return record.name == name; });
    if (same != records.end()) {
        same->document.assign(document);
    } else {
        records.push_back({std::string(name), std::string(document)});
    }
}

void FolderTextStore::Group::Finish(bool stored) {
    for (const Done& done : std::exchange(dones, {})) done(stored);
}

std::unique_ptr<FolderTextStore> FolderTextStore::Open(const fs::path& dataDir) {
    const fs::path folder = dataDir / SharedFiles::kFolder;
    std::error_code error;
    fs::create_directories(folder, error);
    std::unique_ptr<TextLog> log = TextLog::Open(folder / kLogName);
    if (!log) return nullptr;
    std::unique_ptr<FolderTextStore> store(new FolderTextStore(dataDir, std::move(log)));
    if (!store->Recover()) return nullptr;
    for (size_t i = 0; i < kGroupsInFlight; ++i) {
        store->syncers_.emplace_back([store = store.get()] { store->SyncGroups(); });
    }
    return store;
}

FolderTextStore::FolderTextStore(const fs::path& dataDir, std::unique_ptr<TextLog> log)
    : files_(dataDir),
      log_(std::move(log)),
      writer_(files_, SharedFiles::kFolder, [this](std::string_view name) { return Read(name); }) {}

FolderTextStore::~FolderTextStore() {
    {
        Lock lock(groupMutex_);
        stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& syncer : syncers_) syncer.join();
    if (recovered_ && writer_.MakeDurable()) log_->Restart();
}

fs::path FolderTextStore::PathOf(std::string_view name) {
    return fs::path(SharedFiles::kFolder) / name;
}

// Puts the writes the log holds into their files (the newest of each name wins), then
// reads every file into memory.
bool FolderTextStore::Recover() {
    std::map<std::string, std::string> newest;
    for (const TextLog::Record& record : log_->Recovered()) newest[record.name] = record.document;
    for (const auto& [name, document] : newest) {
        if (!files_.Write(PathOf(name), document)) return false;
    }
    if (!newest.empty()) {
        Log::Write("Stand-in services: wrote " + std::to_string(newest.size()) +
                   (newest.size() == 1 ? " file" : " files") + " from the write log");
    }
    if (!log_->Restart()) {
        Log::Write("Stand-in services: cannot empty the write log");
        return false;
    }
    recovered_ = true;
    for (const SharedFiles::File& file : SharedFiles::All()) {
        const std::optional<std::string> document = files_.Read(PathOf(file.name));
        if (document) SetDocument(std::string(file.name), *document);
    }
    return true;
}

std::optional<std::string> FolderTextStore::Read(std::string_view name) {
    std::shared_ptr<const std::string> document;
    {
        std::lock_guard lock(documentsMutex_);
        const auto found = documents_.find(name);
        if (found == documents_.end()) return std::nullopt;
        document = found->second;
    }
    return *document;
}

void FolderTextStore::SetDocument(const std::string& name, std::string_view document) {
    auto shared = std::make_shared<const std::string>(document);
    std::lock_guard lock(documentsMutex_);
    documents_[name] = std::move(shared);
}

// Seeds are written durably at once, never through the log, while no group is logged.
bool FolderTextStore::Seed(std::string_view name, std::string_view document) {
    Lock lock(groupMutex_);
    idle_.wait(lock, [this] { return inFlight_.empty() && !emptyingLog_; });
    if (Read(name)) return true;
    if (!files_.Write(PathOf(name), document)) return false;
    SetDocument(std::string(name), document);
    return true;
}

bool FolderTextStore::Write(std::string_view name, std::string_view document) {
    std::promise<bool> stored;
    WriteAsync(name, document, [&stored](bool ok) { stored.set_value(ok); });
    return stored.get_future().get();
}

void FolderTextStore::WriteAsync(std::string_view name, std::string_view document, Done done) {
    Lock lock(groupMutex_);
    open_->Put(name, document, std::move(done));
    if (MayCommit()) work_.notify_one();
}

// A sync thread: commits the open group whenever it may, until the store stops with
// no write left.
void FolderTextStore::SyncGroups() {
    Lock lock(groupMutex_);
    while (true) {
        work_.wait(lock, [this] { return MayCommit() || (stopping_ && open_->records.empty()); });
        if (!MayCommit()) return;
        Commit(lock);
    }
}

// Adds the open group to the log in order, syncs it beside the groups in flight, and
// completes every synced group at the head of the line.
void FolderTextStore::Commit(Lock& lock) {
    const std::shared_ptr<Group> group = std::exchange(open_, std::make_shared<Group>());
    if (!MakeRoom(lock, group->records) || !log_->Add(group->records)) {
        Log::Write("Stand-in services: cannot add to the write log");
        group->Finish(false);
        return;
    }
    inFlight_.push_back(group);
    lock.unlock();
    const bool synced = log_->Sync();
    lock.lock();
    group->synced = true;
    group->ok = synced;
    if (!synced) {
        Log::Write("Stand-in services: cannot sync the write log");
        logBroken_ = true;
    }
    CompleteSynced(lock);
}

// Empties the log, once no group is in flight, when it is full or a sync failed. The
// disk is waited for without the lock: writes keep gathering in the open group.
bool FolderTextStore::MakeRoom(Lock& lock, const std::vector<TextLog::Record>& records) {
    if (!logBroken_ && log_->Fits(records)) return true;
    emptyingLog_ = true;
    idle_.wait(lock, [this] { return inFlight_.empty(); });
    const size_t room = RoomAfterRestart(records);
    lock.unlock();
    const bool emptied = writer_.MakeDurable() && log_->Restart(room);
    lock.lock();
    logStarted_ = std::chrono::steady_clock::now();
    logBroken_ = !emptied;
    emptyingLog_ = false;
    idle_.notify_all();
    work_.notify_all();
    return emptied;
}

// Room for `records`, or for twice the records so far when the log filled quickly.
size_t FolderTextStore::RoomAfterRestart(const std::vector<TextLog::Record>& records) const {
    const size_t room = TextLog::SizeOf(records);
    const bool filledQuickly =
        !logBroken_ && std::chrono::steady_clock::now() - logStarted_ < kLeastLogLife;
    if (!filledQuickly || log_->Capacity() >= kMostLogBytes) return room;
    return std::max(room, log_->Capacity());
}

// A group takes effect only after every group before it: a failed sync fails every
// group completed after it until the log is emptied. The answers go out in log order.
void FolderTextStore::CompleteSynced(Lock& lock) {
    while (!inFlight_.empty() && inFlight_.front()->synced) {
        const std::shared_ptr<Group> group = inFlight_.front();
        inFlight_.pop_front();
        group->ok = group->ok && !logBroken_;
        if (group->ok) {
            for (const TextLog::Record& record : group->records) {
                SetDocument(record.name, record.document);
                writer_.Changed(record.name);
            }
        }
        completed_.push_back(group);
    }
    if (inFlight_.empty()) idle_.notify_all();
    Acknowledge(lock);
}

// One sync thread at a time answers the completed groups, in order, without the lock;
// one that finds another at it leaves its groups to it.
void FolderTextStore::Acknowledge(Lock& lock) {
    if (acknowledging_) return;
    acknowledging_ = true;
    while (!completed_.empty()) {
        const std::shared_ptr<Group> group = completed_.front();
        completed_.pop_front();
        lock.unlock();
        group->Finish(group->ok);
        lock.lock();
    }
    acknowledging_ = false;
}

}  // namespace dravel::services
