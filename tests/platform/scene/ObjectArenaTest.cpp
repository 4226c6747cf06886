// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// Pieces of the object arena: aligned, apart from each other across many blocks,
// and a freed piece goes to the next request of its own size only.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/scene/ObjectArena.h"

namespace dravel::platform {
namespace {

struct Piece {
    unsigned char* bytes;
    std::size_t size;
};

TEST(ObjectArenaTest, PiecesOfEverySizeAreAlignedAndNeverShareABlockByte) {
    // Enough pieces to fill several blocks, with sizes from one byte to past the
    // largest arena piece.
    std::vector<Piece> pieces;
    std::size_t total = 0;
    for (std::size_t i = 0; total < 3 * ObjectArena::kBlockBytes; ++i) {
        const std::size_t size = 1 + (i * 37) % (ObjectArena::kLargestPiece + 64);
        auto* bytes = static_cast<unsigned char*>(ObjectArena::Allocate(size));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % alignof(std::max_align_t), 0u);
        std::memset(bytes, static_cast<int>(i % 251), size);
        pieces.push_back({bytes, size});
        total += size;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        for (std::size_t b = 0; b < piece.size; ++b) {
            ASSERT_EQ(piece.bytes[b], i % 251) << "piece " << i << " of " << piece.size;
        }
    }
    for (const Piece& piece : pieces) ObjectArena::Free(piece.bytes, piece.size);
}

#if !defined(__SANITIZE_ADDRESS__)
TEST(ObjectArenaTest, AFreedPieceServesTheNextRequestOfItsSizeOnly) {
    void* freed = ObjectArena::Allocate(100);
    ObjectArena::Free(freed, 100);
    void* other = ObjectArena::Allocate(200);
    EXPECT_NE(other, freed);
    void* same = ObjectArena::Allocate(97);  // the same 16-byte size class
    EXPECT_EQ(same, freed);
    ObjectArena::Free(other, 200);
    ObjectArena::Free(same, 97);
}
#endif

}  // namespace
}  // namespace dravel::platform
