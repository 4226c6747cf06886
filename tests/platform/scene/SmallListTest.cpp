// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/scene/SmallList.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace dravel::platform {
namespace {

// Past the inline places the elements spill to the heap: indexing and a walk
// still see them all in order, and those inside stay where they were.
TEST(SmallList, KeepsOrderAndPlacesWhenItSpills) {
    SmallList<std::unique_ptr<int>, 3> list;
    list.push_back(std::make_unique<int>(0));
    const std::unique_ptr<int>* first = &list[0];
    for (int i = 1; i < 7; ++i) list.push_back(std::make_unique<int>(i));
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(&list[0], first);
    std::vector<int> walked;
    for (const std::unique_ptr<int>& value : std::as_const(list)) walked.push_back(*value);
    EXPECT_EQ(walked, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    for (std::unique_ptr<int>& value : list) *value *= 10;
    EXPECT_EQ(*list[2], 20);
    EXPECT_EQ(*list[6], 60);
}

}  // namespace
}  // namespace dravel::platform
