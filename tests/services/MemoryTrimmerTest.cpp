// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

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

TEST(MemoryTrimmerTest, MemoryFreedPastTheSlackGoesBackToTheSystemOnce) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory itself";
#endif
    constexpr size_t kMegabyte = 1 << 20;
    int beforeRelease = 0;
    MemoryTrimmer trimmer([&beforeRelease] { ++beforeRelease; });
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

}  // namespace
}  // namespace dravel::services
