// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/physics/WatchTable.h"

#include <algorithm>

namespace dravel::platform {

// Passes an object's change to the listener and queues the entry if the listener returns something
// to note. Entries are made on demand by Of, given back by Drop once they hold no handles, and
// then reused for other objects.
void WatchTable::Entry::Changed(Change change) {
    if (const uint8_t noted = table_->listener_.Heard(*this, change); noted != 0) {
        table_->Note(*this, noted);
    }
}

WatchTable::~WatchTable() {
    for (Entry& entry : entries_) {
        if (GameObject* object = entry.object.Get()) object->SetWatch(nullptr);
    }
}

WatchTable::Entry& WatchTable::Of(GameObject& object) {
    // A watch that is not an entry of this table doesn't count; the object then gets a new one.
    if (auto* entry = dynamic_cast<Entry*>(object.Watch()); entry && entry->table_ == this) {
        return *entry;
    }
    Entry* entry = nullptr;
    if (free_.empty()) {
        entry = &entries_.emplace_back();
        entry->table_ = this;
    } else {
        entry = free_.back();
        free_.pop_back();
    }
    entry->object = &object;
    object.SetWatch(entry);
    return *entry;
}

void WatchTable::Drop(Entry& entry, std::vector<uint64_t>& list, uint64_t handle) {
    std::erase(list, handle);
    if (!entry.bodies.empty() || !entry.fixtures.empty()) return;
    if (GameObject* object = entry.object.Get()) object->SetWatch(nullptr);
    entry.object.Reset();
    // One still on the changed list stays there, with nothing to do.
    entry.changes_ = 0;
    free_.push_back(&entry);
}

void WatchTable::Note(Entry& entry, uint8_t changes) {
    entry.changes_ |= changes;
    // Also covers an entry dropped while listed and reused by Of: its flag is still set, so it
    // isn't listed twice.
    if (entry.listed_) return;
    entry.listed_ = true;
    changed_.push_back(&entry);
}

}  // namespace dravel::platform
