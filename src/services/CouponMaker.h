// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The development tool that makes a batch of distinct coupon codes: `_BaseCode`, then
// three digits, "-", and three groups of four digits, each group a random number with
// leading zeros (0 to 998 and 0 to 9998, so "999" and "9999" never occur). The batch is
// written to "Coupon.txt", each code followed by "\r\n" and the file ending in one more
// line break; the coupon service loads such files.

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace dravel::services {

class CouponMaker {
  public:
    static constexpr std::string_view kFileName = "Coupon.txt";
    static constexpr int kMaxCount = 1'000'000;
    static constexpr size_t kMaxBaseCodeLength = 32;

    CouponMaker(std::string baseCode, int count, std::uint64_t seed);

    // Draws `_Count` distinct codes into `_List` and writes "Coupon.txt" into `folder`;
    // false (and a log line) for a base code or count the service could not use, or when
    // the file cannot be written.
    bool MakeCode(const std::filesystem::path& folder);
    // The file's text for the codes in `_List`.
    std::string FileText() const;

    std::string _BaseCode;
    int _Count = 0;
    std::vector<std::string> _List;

  private:
    bool CheckSettings() const;
    std::string DrawCode();

    std::mt19937_64 random_;
};

}  // namespace dravel::services
