// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Entries addressed by handles that pack index and generation; a handle of a
// removed entry reads as empty, and 0 is never a handle.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace dravel::platform {

template <class T>
class SlotTable {
  public:
    uint64_t Add(T value) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(entries_.size());
            entries_.emplace_back();
        }
        Entry& e = entries_[index];
        e.generation = e.generation + 1 == 0 ? 1 : e.generation + 1;
        e.live = true;
        e.value = std::move(value);
        return Pack(index, e.generation);
    }

    const T* Get(uint64_t handle) const {
        const uint32_t index = static_cast<uint32_t>(handle);
        const uint32_t generation = static_cast<uint32_t>(handle >> 32);
        if (index >= entries_.size()) return nullptr;
        const Entry& e = entries_[index];
        return e.live && e.generation == generation ? &e.value : nullptr;
    }
    T* Get(uint64_t handle) { return const_cast<T*>(std::as_const(*this).Get(handle)); }

    // Asks for the memory of a handle's entry ahead of a look-up.
    void Prefetch(uint64_t handle) const {
        const uint32_t index = static_cast<uint32_t>(handle);
        if (index < entries_.size()) __builtin_prefetch(&entries_[index]);
    }

    void Remove(uint64_t handle) {
        if (Get(handle) == nullptr) return;
        const uint32_t index = static_cast<uint32_t>(handle);
        entries_[index].live = false;
        entries_[index].value = T{};
        free_.push_back(index);
    }

    size_t Capacity() const { return entries_.size(); }
    size_t Size() const { return entries_.size() - free_.size(); }

    // The handle of the entry at `index`, 0 when it is free.
    uint64_t HandleAt(size_t index) const {
        const Entry& e = entries_[index];
        return e.live ? Pack(static_cast<uint32_t>(index), e.generation) : 0;
    }

  private:
    // The generation before the value: a look-up reads it with the value's first fields.
    struct Entry {
        uint32_t generation = 0;
        bool live = false;
        T value{};
    };

    static uint64_t Pack(uint32_t index, uint32_t generation) {
        return (static_cast<uint64_t>(generation) << 32) | index;
    }

    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
};

}  // namespace dravel::platform
