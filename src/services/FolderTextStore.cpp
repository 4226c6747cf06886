// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/FolderTextStore.h"

#include <algorithm>
#include <future>
#include <utility>

#include "platform/io/Log.h"
#include "services/BriefSpin.h"
#include "services/SharedFiles.h"

namespace dravel::services {
namespace fs = std::filesystem;
using platform::Log;

namespace {

constexpr std::string_view kLogName = "write.log";
// How long the sync thread looks for the next write before it sleeps.
constexpr std::chrono::microseconds kSpinForWrites{250};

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

std::unique_ptr<FolderTextStore> FolderTextStore::Open(const fs::path& dataDir) {
    const fs::path folder = dataDir / SharedFiles::kFolder;
    std::error_code error;
    fs::create_directories(folder, error);
    std::unique_ptr<TextLog> log = TextLog::Open(folder / kLogName);
    if (!log) return nullptr;
    std::unique_ptr<FolderTextStore> store(new FolderTextStore(dataDir, std::move(log)));
    if (!store->Recover()) return nullptr;
    store->syncer_ = std::thread([store = store.get()] { store->SyncGroups(); });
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
    work_.notify_one();
    if (syncer_.joinable()) syncer_.join();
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
        if (document) SetDocument(std::string(file.name), std::move(*document));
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

void FolderTextStore::SetDocument(const std::string& name, std::string document) {
    auto shared = std::make_shared<const std::string>(std::move(document));
    std::lock_guard lock(documentsMutex_);
    documents_[name] = std::move(shared);
}

// Seeds are written durably at once, never through the log, while no group is logged.
bool FolderTextStore::Seed(std::string_view name, std::string_view document) {
    Lock lock(groupMutex_);
    idle_.wait(lock, [this] { return !syncing_; });
    if (Read(name)) return true;
    if (!files_.Write(PathOf(name), document)) return false;
    SetDocument(std::string(name), std::string(document));
    return true;
}

bool FolderTextStore::Write(std::string_view name, std::string_view document) {
    std::promise<bool> stored;
    WriteAsync(name, document, [&stored](bool ok) { stored.set_value(ok); });
    return stored.get_future().get();
}

void FolderTextStore::WriteAsync(std::string_view name, std::string_view document, Done done) {
    {
        Lock lock(groupMutex_);
        open_.Put(name, document, std::move(done));
        openWrites_.store(open_.dones.size(), std::memory_order_release);
        if (syncing_) return;
    }
    work_.notify_one();
}

// The sync thread: logs the open group whenever there is one, until the store stops
// with no write left.
void FolderTextStore::SyncGroups() {
    Lock lock(groupMutex_);
    while (true) {
        lock.unlock();
        SpinUntil([this] { return stopping_ || openWrites_.load(std::memory_order_acquire) > 0; },
                  kSpinForWrites);
        lock.lock();
        work_.wait(lock, [this] { return stopping_ || !open_.records.empty(); });
        if (open_.records.empty()) return;
        Group group = std::exchange(open_, {});
        openWrites_.store(0, std::memory_order_relaxed);
        syncing_ = true;
        lock.unlock();
        const bool stored = Commit(group);
        if (stored) TakeEffect(group);
        acknowledger_.Hand(std::move(group.dones), stored);
        lock.lock();
        syncing_ = false;
        idle_.notify_all();
    }
}

// Adds the group to the log and syncs it.
bool FolderTextStore::Commit(const Group& group) {
    if (!MakeRoom(group.records) || !log_->Add(group.records)) {
        Log::Write("Stand-in services: cannot add to the write log");
        return false;
    }
    if (!log_->Sync()) {
        Log::Write("Stand-in services: cannot sync the write log");
        logBroken_ = true;
        return false;
    }
    return true;
}

// Empties the log when it is full or a sync failed. Writes keep gathering in the open
// group meanwhile.
bool FolderTextStore::MakeRoom(const std::vector<TextLog::Record>& records) {
    if (!logBroken_ && log_->Fits(records)) return true;
    const size_t room = RoomAfterRestart(records);
    const bool emptied = writer_.MakeDurable() && log_->Restart(room);
    logStarted_ = std::chrono::steady_clock::now();
    logBroken_ = !emptied;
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

// Readers see the group's documents from now on, before any of its writers hears back.
void FolderTextStore::TakeEffect(Group& group) {
    for (TextLog::Record& record : group.records) {
        SetDocument(record.name, std::move(record.document));
        writer_.Changed(record.name);
    }
}

}  // namespace dravel::services
