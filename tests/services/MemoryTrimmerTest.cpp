// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "services/MemoryTrimmer.h"

namespace dravel::services {
namespace {

// Allocates about `bytes` in small blocks and frees all but every eighth, as a burst of
// connections does: the survivors keep the allocator from shrinking its heap by itself.
std::vector<std::unique_ptr<char[]>> FreeAllButAFew(size_t bytes) {
    std::vector<std::unique_ptr<char[]>> blocks(bytes / 2000);
    for (auto& block : blocks) block = std::make_unique<char[]>(2000);
    std::vector<std::unique_ptr<char[]>> survivors;
    for (size_t i = 7; i < blocks.size(); i += 8) survivors.push_back(std::move(blocks[i]));
    return survivors;
}

// A trimmer that counts the calls before each release; skipped where the address
// sanitizer keeps freed memory itself.
class MemoryTrimmerTest : public ::testing::Test {
  protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the address sanitizer keeps freed memory itself";
#endif
    }

    int beforeRelease = 0;
    MemoryTrimmer trimmer{[this] { ++beforeRelease; }};
};

TEST_F(MemoryTrimmerTest, MemoryFreedPastTheSlackGoesBackToTheSystemOnce) {
    constexpr size_t kMegabyte = 1 << 20;
    const size_t idle = MemoryTrimmer::ResidentBytes();
    const auto survivors = FreeAllButAFew(32 * kMegabyte);
    const size_t burst = MemoryTrimmer::ResidentBytes();
    ASSERT_GT(burst, idle + 24 * kMegabyte);

    EXPECT_TRUE(trimmer.Tick());
    EXPECT_EQ(beforeRelease, 1);
    EXPECT_LT(MemoryTrimmer::ResidentBytes() + 16 * kMegabyte, burst);
    EXPECT_FALSE(trimmer.Tick());

    // Less than the slack freed since is left with the allocator.
    const auto few = FreeAllButAFew(MemoryTrimmer::kSlackBytes / 2);
    EXPECT_FALSE(trimmer.Tick());
    EXPECT_EQ(beforeRelease, 1);
}

// A release during a burst leaves what the burst still used; once that goes (here a
// block the allocator maps and unmaps whole, which never counts as free) the process
// shrinks by itself, and the trimmer releases once more for what went with it.
TEST_F(MemoryTrimmerTest, AProcessThatShrankByItselfSinceTheLastReleaseIsReleasedOnceMore) {
    // Past the largest size the allocator ever takes from its heap instead of mapping.
    constexpr size_t kBlockBytes = 40 << 20;
    auto block = std::make_unique<char[]>(kBlockBytes);
    std::fill_n(block.get(), kBlockBytes, 'x');
    ASSERT_TRUE(trimmer.Tick());

    block.reset();
    EXPECT_TRUE(trimmer.Tick());
    EXPECT_FALSE(trimmer.Tick());
    EXPECT_EQ(beforeRelease, 2);
}

}  // namespace
}  // namespace dravel::services
