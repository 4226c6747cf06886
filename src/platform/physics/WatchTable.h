// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The objects whose changes the physics world hears of: one entry for each
// object that bodies follow or fixtures read, holding their handles. The
// entry is the object's watch; a change told to it is noted there, and the
// entry goes on the list of changed ones once until that list is taken. The
// listener hears each change as it is told and says what to note of it.

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/scene/ComponentRef.h"
#include "platform/scene/GameObject.h"

namespace dravel::platform {

class WatchTable {
  public:
    class Entry;
    class Listener {
      public:
        // Returns the changes to note on the entry.
        virtual uint8_t Heard(Entry& entry, ObjectWatch::Change change) = 0;

      protected:
        ~Listener() = default;
    };

    class Entry final : public ObjectWatch {
      public:
        void Changed(Change change) override;

        ObjectRef object;
        std::vector<uint64_t> bodies;    // following the object
        std::vector<uint64_t> fixtures;  // whose outline reads the object

      private:
        friend class WatchTable;
        WatchTable* table_ = nullptr;
        uint8_t changes_ = 0;
        bool listed_ = false;
    };

    explicit WatchTable(Listener& listener) : listener_(listener) {}
    // Ends the watch of every object still here.
    ~WatchTable();
    WatchTable(const WatchTable&) = delete;
    WatchTable& operator=(const WatchTable&) = delete;

    // The object's entry, made at the first call.
    Entry& Of(GameObject& object);
    // Takes a handle off one of the entry's lists; an entry left with no
    // handles ends, and its object's watch with it.
    void Drop(Entry& entry, std::vector<uint64_t>& list, uint64_t handle);

    // Visits the changed entries with their changes, taking them off the
    // list; `visit` returns the changes to keep for the next visit.
    template <class Visit>
    void TakeChanged(Visit&& visit) {
        taking_.swap(changed_);
        for (Entry* entry : taking_) {
            entry->listed_ = false;
            const uint8_t changes = entry->changes_;
            entry->changes_ = 0;
            if (const uint8_t kept = visit(*entry, changes); kept != 0) Note(*entry, kept);
        }
        taking_.clear();
    }

  private:
    void Note(Entry& entry, uint8_t changes);

    Listener& listener_;
    // Entries stay where they are: objects point at them.
    std::deque<Entry> entries_;
    std::vector<Entry*> free_;
    std::vector<Entry*> changed_;
    std::vector<Entry*> taking_;
};

}  // namespace dravel::platform
