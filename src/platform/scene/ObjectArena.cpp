// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/scene/ObjectArena.h"

#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <new>

namespace dravel::platform {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// Hands out memory by size: unless the build is sanitized, requests up to 2048 bytes are rounded
// up to a multiple of 16 and served from that size's free list or, when it is empty, cut from the
// current block; the rest go to the heap. A freed piece returns to the list its size selects, so
// Free must be given the size that Allocate got. One mutex guards the lists and the cutting
// position.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr std::size_t kGrain = 16;
constexpr std::size_t kSizes = ObjectArena::kLargestPiece / kGrain;

struct FreePiece {
    FreePiece* next;
};

class Pieces {
  public:
    void* Take(std::size_t bytes) {
        const std::size_t size = SizeIndex(bytes);
        std::lock_guard lock(mutex_);
        if (FreePiece* piece = free_[size]) {
            free_[size] = piece->next;
            return piece;
        }
        return Cut((size + 1) * kGrain);
    }

    void Give(void* piece, std::size_t bytes) noexcept {
        const std::size_t size = SizeIndex(bytes);
        std::lock_guard lock(mutex_);
        // The link is written into the freed piece itself, which has at least 16 bytes, so the
        // lists need no memory of their own.
        free_[size] = new (piece) FreePiece{free_[size]};
    }

  private:
    // Rounds up to grains, counted from 0: 1 to 16 bytes give 0, 24 give 1 (a 32-byte piece), 2048
    // give 127, the last list. Zero would wrap around, so at least 1 byte is required.
    static std::size_t SizeIndex(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

    void* Cut(std::size_t bytes) {
        if (static_cast<std::size_t>(end_ - next_) < bytes) NewBlock();
        void* piece = next_;
        next_ += bytes;
        return piece;
    }

    // A block aligned to its size, so that it can be one huge page. The tail of
    // the block before is left unused.
    void NewBlock() {
        constexpr std::size_t kBlock = ObjectArena::kBlockBytes;
        // Twice the block is mapped because mmap aligns only to pages: 4 MB holds an aligned 2 MB
        // block wherever it starts. Starting 1 MB past a boundary, 1 MB is unmapped on each side.
        void* mapped = ::mmap(nullptr, 2 * kBlock, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        auto* start = static_cast<std::byte*>(mapped);
        auto* aligned = reinterpret_cast<std::byte*>(
            (reinterpret_cast<std::uintptr_t>(start) + kBlock - 1) & ~(kBlock - 1));
        if (aligned != start) ::munmap(start, static_cast<std::size_t>(aligned - start));
        const std::size_t after = static_cast<std::size_t>(start + 2 * kBlock - (aligned + kBlock));
        if (after != 0) ::munmap(aligned + kBlock, after);
        ::madvise(aligned, kBlock, MADV_HUGEPAGE);
        next_ = aligned;
        end_ = aligned + kBlock;
    }

    std::mutex mutex_;
    std::array<FreePiece*, kSizes> free_{};
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
};

// Never destroyed: objects of static lifetime may be freed after it would be.
Pieces& Arena() {
    static Pieces* pieces = new Pieces;
    return *pieces;
}

bool FromHeap(std::size_t bytes) { return kSanitized || bytes > ObjectArena::kLargestPiece; }

}  // namespace

void* ObjectArena::Allocate(std::size_t bytes) {
    if (FromHeap(bytes)) return ::operator new(bytes);
    return Arena().Take(bytes);
}

void ObjectArena::Free(void* piece, std::size_t bytes) noexcept {
    if (piece == nullptr) return;
    if (FromHeap(bytes)) {
        ::operator delete(piece, bytes);
        return;
    }
    Arena().Give(piece, bytes);
}

}  // namespace dravel::platform
