// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A list whose first N elements live inside it and the rest on the heap: an
// object's few components are found without reading memory of their own.
// Elements are only added, never taken out; those inside never move.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace dravel::platform {

template <class T, size_t N>
class SmallList {
    template <class List, class Value>
    class Iterator {
      public:
        Iterator(List& list, size_t at) : list_(&list), at_(at) {}
        Value& operator*() const { return (*list_)[at_]; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

      private:
        List* list_;
        size_t at_;
    };

  public:
    size_t size() const { return size_; }
    T& operator[](size_t at) { return at < N ? inline_[at] : spilled_[at - N]; }
    const T& operator[](size_t at) const { return at < N ? inline_[at] : spilled_[at - N]; }
    void push_back(T value) {
        if (size_ < N) {
            inline_[size_] = std::move(value);
        } else {
            spilled_.push_back(std::move(value));
        }
        ++size_;
    }

    Iterator<SmallList, T> begin() { return {*this, 0}; }
    Iterator<SmallList, T> end() { return {*this, size_}; }
    Iterator<const SmallList, const T> begin() const { return {*this, 0}; }
    Iterator<const SmallList, const T> end() const { return {*this, size_}; }

  private:
    uint32_t size_ = 0;
    std::array<T, N> inline_{};
    std::vector<T> spilled_;
};

}  // namespace dravel::platform
