// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/SharedFileWriter.h"

namespace dravel::services {
namespace fs = std::filesystem;

SharedFileWriter::SharedFileWriter(AtomicFileStore& files, fs::path folder, Documents documents)
    : files_(files),
      folder_(std::move(folder)),
      documents_(std::move(documents)),
      thread_([this] { Run(); }) {}

SharedFileWriter::~SharedFileWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

fs::path SharedFileWriter::PathOf(const std::string& name) const { return folder_ / name; }

// Wakes the thread only for the first change it has not seen: it looks for more before
// it sleeps.
void SharedFileWriter::Changed(const std::string& name) {
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        notDurable_.insert(name);
        first = unpublished_.empty();
        unpublished_.insert(name);
    }
    if (first) wake_.notify_all();
}

// Replaces the changed files at most once an interval, so that a burst of writes
// costs the disk one file each.
void SharedFileWriter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !unpublished_.empty(); });
        if (stopping_) return;
        lock.unlock();
        PublishChanged();
        lock.lock();
        wake_.wait_for(lock, kInterval, [this] { return stopping_; });
    }
}

void SharedFileWriter::PublishChanged() {
    std::lock_guard writing(writingMutex_);
    std::set<std::string> names;
    {
        std::lock_guard lock(mutex_);
        names.swap(unpublished_);
    }
    for (const std::string& name : names) {
        const std::optional<std::string> document = documents_(name);
        if (document) files_.Publish(PathOf(name), *document);
    }
}

bool SharedFileWriter::MakeDurable() {
    std::lock_guard writing(writingMutex_);
    std::set<std::string> names;
    {
        std::lock_guard lock(mutex_);
        names = notDurable_;
    }
    for (const std::string& name : names) {
        const std::optional<std::string> document = documents_(name);
        if (!document || !files_.Write(PathOf(name), *document)) return false;
        std::lock_guard lock(mutex_);
        notDurable_.erase(name);
        unpublished_.erase(name);
    }
    return true;
}

}  // namespace dravel::services
