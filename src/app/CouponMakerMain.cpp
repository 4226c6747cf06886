// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers

// dravel-coupon-maker: writes a batch of distinct coupon codes to "Coupon.txt", for
// the coupon service's "coupons/<reward tag>/" folder.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "services/CouponMaker.h"

int main(int argc, char** argv) {
    CLI::App app{"Dravel coupon maker"};
    std::string baseCode;
    int count = 0;
    std::string folder = ".";
    std::optional<std::uint64_t> seed;
    app.add_option("--base-code", baseCode, "Prefix of every code (_BaseCode)")->required();
    app.add_option("--count", count, "How many codes to make (_Count)")
        ->required()
        ->check(CLI::Range(1, dravel::services::CouponMaker::kMaxCount));
    app.add_option("--out", folder, "Folder to write Coupon.txt into")->capture_default_str();
    app.add_option("--seed", seed, "Seed of the draws (default: random)");
    app.set_version_flag("--version", "dravel-coupon-maker " DRAVEL_VERSION);
    CLI11_PARSE(app, argc, argv);

    std::random_device device;
    dravel::services::CouponMaker maker(baseCode, count,
                                        seed.value_or((std::uint64_t{device()} << 32) ^ device()));
    return maker.MakeCode(folder) ? 0 : 1;
}
