// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/SlotTable.h"

namespace dravel::platform {
namespace {

TEST(SlotTable, AHandleOfARemovedEntryStaysEmptyAfterItsSlotIsReused) {
    SlotTable<std::string> table;
    const uint64_t first = table.Add("first");
    const uint64_t second = table.Add("second");
    table.Remove(first);
    const uint64_t reused = table.Add("third");

    EXPECT_NE(first, 0u);
    EXPECT_NE(reused, first);
    EXPECT_EQ(table.Get(first), nullptr);
    ASSERT_NE(table.Get(reused), nullptr);
    EXPECT_EQ(*table.Get(reused), "third");
    EXPECT_EQ(*table.Get(second), "second");
    EXPECT_EQ(table.Capacity(), 2u);
    EXPECT_EQ(table.Size(), 2u);
    // The reused slot sits where the removed one did.
    EXPECT_EQ(table.HandleAt(static_cast<uint32_t>(first)), reused);
}

TEST(SlotTable, RemovingTwiceOrAnUnknownHandleChangesNothing) {
    SlotTable<int> table;
    const uint64_t kept = table.Add(7);
    const uint64_t gone = table.Add(8);
    table.Remove(gone);
    table.Remove(gone);
    table.Remove(0);
    table.Remove(uint64_t{99});

    EXPECT_EQ(table.Size(), 1u);
    EXPECT_EQ(table.HandleAt(1), 0u);
    EXPECT_EQ(*table.Get(kept), 7);
    // One free slot only: two adds after a double remove take two slots.
    table.Add(1);
    table.Add(2);
    EXPECT_EQ(table.Capacity(), 3u);
}

}  // namespace
}  // namespace dravel::platform
