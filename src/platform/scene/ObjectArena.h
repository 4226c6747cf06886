// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

#include <cstddef>

namespace dravel::platform {

// Memory for the scene's objects and components. Pieces are cut from 2 MB blocks
// that the system is asked to back with huge pages, so a frame that visits a
// crowded field's objects misses the TLB far less often, and objects made
// together lie together. A freed piece is kept for the next one of its size; the
// blocks stay for the life of the program. Large pieces, and every piece in a
// sanitizer build (which must see each one), come from the heap.
class ObjectArena {
  public:
    static void* Allocate(std::size_t bytes);
    static void Free(void* piece, std::size_t bytes) noexcept;

    // Asks for `lines` cache lines of `piece` from line `first` on, ahead of
    // their use: a walk over a crowd reads pieces far apart.
    static void Prefetch(const void* piece, std::size_t first, std::size_t lines) {
        const char* bytes = static_cast<const char*>(piece);
        for (std::size_t line = first; line < first + lines; ++line) {
            __builtin_prefetch(bytes + line * kCacheLine);
        }
    }

    static constexpr std::size_t kBlockBytes = std::size_t{2} << 20;
    static constexpr std::size_t kLargestPiece = 2048;
    static constexpr std::size_t kCacheLine = 64;
};

// A base that gives a class, and those derived from it, their memory from the arena.
class InObjectArena {
  public:
    static void* operator new(std::size_t bytes) { return ObjectArena::Allocate(bytes); }
    static void operator delete(void* piece, std::size_t bytes) noexcept {
        ObjectArena::Free(piece, bytes);
    }
};

}  // namespace dravel::platform
