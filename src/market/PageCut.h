// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Cuts a figure out of a scraped web page: the text after the n-th
// occurrence of a marker, up to the next closing marker. The pages are
// outside the game, so a missing marker is an ordinary outcome, not a fault.

#include <optional>
#include <string_view>

namespace dravel::market {

class PageCut {
  public:
    // The text after the `occurrence`-th (1-based) `marker`; absent when the
    // page holds fewer.
    static std::optional<std::string_view> After(std::string_view text, std::string_view marker,
                                                 int occurrence = 1);
    // The text before the first `end`; absent when there is none.
    static std::optional<std::string_view> Before(std::string_view text, std::string_view end);
    // After the `occurrence`-th `marker`, up to the next `end`.
    static std::optional<std::string_view> Between(std::string_view text, std::string_view marker,
                                                   int occurrence, std::string_view end);
};

}  // namespace dravel::market
