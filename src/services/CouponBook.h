// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The coupons the service knows, loaded from "coupons/<reward tag>/*.txt" in the data
// directory: each file is a batch in the form the coupon maker writes, one code a line,
// and the folder it lies in ("300C" or "1000C") is the reward of its codes. A file
// named "<name>.until-YYYY-MM-DD.txt" holds codes valid to the end of that day (server
// time); other files never expire. Batches added, changed or removed are picked up at
// the next request. Codes match whatever their case and surrounding blanks. A code
// pays once, to the first installation that uses it; the codes of batches in
// "coupons/<reward tag>/shared/" pay every installation once.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dravel::services {

struct Coupon {
    std::string tag;  // the reward the service answers, "300C" or "1000C"
    std::optional<std::chrono::system_clock::time_point> expiresAt;
    bool shared = false;  // pays every installation once, not only the first
};

class CouponBook {
  public:
    static constexpr std::string_view kFolder = "coupons";
    static constexpr std::array<std::string_view, 2> kTags{"300C", "1000C"};
    static constexpr std::string_view kSharedFolder = "shared";

    explicit CouponBook(std::filesystem::path dataDir);

    // Creates the tag folders and loads every batch; false when the folders cannot be made.
    bool Prepare();
    // The coupon with this (normalised) code, reloading first when a batch file changed.
    std::optional<Coupon> Find(const std::string& code);

    // The code in the stored form (blanks trimmed, upper case); absent when the text is
    // not a code of the coupon format.
    static std::optional<std::string> Normalise(std::string_view typed);
    struct BatchName {
        bool readable = true;  // false for an "until-" date that is not a date
        std::optional<std::chrono::system_clock::time_point> expiresAt;
    };
    // What a batch file's name says: the end of its "until-" day in the server's local
    // time, or no expiry.
    static BatchName ReadBatchName(const std::filesystem::path& file);

  private:
    struct BatchFile {
        std::string tag;
        bool shared = false;
        std::filesystem::path path;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        bool operator==(const BatchFile&) const = default;
    };

    std::vector<BatchFile> BatchFiles() const;
    void Reload();
    void LoadBatch(const BatchFile& file);

    std::filesystem::path folder_;
    std::mutex mutex_;
    std::map<std::string, Coupon> coupons_;
    std::vector<BatchFile> loaded_;
};

}  // namespace dravel::services
