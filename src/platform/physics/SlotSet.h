// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A set of slot indices of a SlotTable, one bit each, visited in ascending
// order: the physics world keeps its passes in slot order, the order in which
// it would have walked the whole table, so that Box2D sees its calls in the
// same order whatever part of the table takes part.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dravel::platform {

class SlotSet {
  public:
    void Insert(size_t index) {
        if (index / 64 >= words_.size()) words_.resize(index / 64 + 1, 0);
        words_[index / 64] |= Bit(index);
    }
    void Erase(size_t index) {
        if (index / 64 < words_.size()) words_[index / 64] &= ~Bit(index);
    }
    bool Contains(size_t index) const {
        return index / 64 < words_.size() && (words_[index / 64] & Bit(index)) != 0;
    }

    // Calls `visit` with each index in ascending order; `visit` may insert
    // and erase indices, and those above the current one count.
    template <class Visit>
    void ForEach(Visit&& visit) {
        for (size_t w = 0; w < words_.size(); ++w) {
            for (uint64_t rest = words_[w]; rest != 0;) {
                const size_t bit = static_cast<size_t>(std::countr_zero(rest));
                visit(w * 64 + bit);
                // Read again: the visit may have changed this word.
                rest = w < words_.size() ? words_[w] & (~uint64_t{0} << bit << 1) : 0;
            }
        }
    }
    // The same, taking each index out of the set before its visit.
    template <class Visit>
    void TakeEach(Visit&& visit) {
        ForEach([&](size_t index) {
            Erase(index);
            visit(index);
        });
    }

  private:
    static uint64_t Bit(size_t index) { return uint64_t{1} << (index % 64); }

    std::vector<uint64_t> words_;
};

}  // namespace dravel::platform
