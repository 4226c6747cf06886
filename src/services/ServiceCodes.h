// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The codes the game carries to talk to the stand-in services: the leaderboard's
// private and public codes, the coupon key, and the game's id and package with the
// offer service. They are secrets of the server's settings file and are never logged.

#include <string>
#include <string_view>

namespace dravel::services {

struct ServiceCodes {
    // 44 letters and digits; every leaderboard add and clear carries it.
    std::string leaderboardPrivateCode;
    // 24 hexadecimal digits; leaderboard reads carry it.
    std::string leaderboardPublicCode;
    // 16 lowercase hexadecimal digits; the `key` field of coupon requests.
    std::string couponKey;
    // The game's id with the offer service (`cpi_id`), 16 lowercase hexadecimal digits.
    std::string offerId;
    // The game's own package id (`my_Package_ID`); offers for it are never listed.
    std::string packageId;

    // Compares a code a request carries with the expected one in time that does not
    // depend on where they differ.
    static bool Matches(std::string_view expected, std::string_view given);
};

}  // namespace dravel::services
