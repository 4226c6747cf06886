// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The game's settings from "dravel.toml" (in the data directory, or the file
// given with --settings): the addresses, codes and keys of the outside
// services, the sound volume at start and a language override. An empty
// address means "use the bundled stand-in services"; UseBundledServices fills
// those from the running stand-in server. A missing file gives the defaults; a
// broken one gives one log line and the defaults. Secrets (the leaderboard's
// private code, the coupon key) are never logged.
//
//     [game_server]
//     base_url = "http://example.net/Dravel/"   # ends in the product folder
//     [leaderboard]
//     base_url = "http://lb.example.net"        # requests: <base_url>/lb/...
//     private_code = "..."
//     public_code = "..."
//     [coupon]
//     base_url = "https://coupon.example.net"   # <base_url>/api/UseCoupon.php
//     key = "..."
//     [offers]
//     base_url = "https://offers.example.net"   # <base_url>/GetList.php
//     game_id = "..."
//     package_id = "..."
//     [market]
//     base_url = "https://coins.example.net/"   # <base_url>market/btc-krw
//     [exchange_rate]
//     base_url = "http://rates.example.net/"    # <base_url>krw/
//     [contact]
//     developer_mail = "dev@example.net"
//     store_page = "market://details?id=..."
//     [store]
//     address = "https://store.example.net/app/{id}"  # store links on a desktop
//     [sound]
//     volume = 1.0                              # 0 to 1
//     [language]
//     override = ""                             # "ko", "en" or empty: the system's
//     [ads]
//     video_ready = true                        # false: no rewarded video is ready
//     video_seconds = 15.0                      # length of a rewarded video, 1 to 120
//     game_id = "..."                           # the game's advertising identifier
//     interstitial_unit_id = "..."

#include <filesystem>
#include <string>
#include <string_view>

namespace dravel::platform {

// What the bundled stand-in server reports about itself.
struct BundledServices {
    std::string baseUrl;  // "http://127.0.0.1:<port>"
    std::string leaderboardPrivateCode;
    std::string leaderboardPublicCode;
    std::string couponKey;
    std::string offerGameId;
    std::string offerPackageId;
};

struct Settings {
    static constexpr std::string_view kFileName = "dravel.toml";

    std::string gameServerUrl;
    std::string leaderboardUrl;
    std::string leaderboardPrivateCode;
    std::string leaderboardPublicCode;
    std::string couponUrl;
    std::string couponKey;
    std::string offerUrl;
    std::string offerGameId;
    std::string offerPackageId;
    std::string marketUrl;
    std::string exchangeRateUrl;
    std::string developerMail;
    std::string storePage;
    // Where a store link ("market://details?id=<id>") opens on a desktop;
    // "{id}" stands for the package id. Empty: such links open as they are.
    std::string storeAddress;
    float soundVolume = 1.0f;
    // "ko", "en", or empty for the system language.
    std::string language;
    bool adsVideoReady = true;
    float adsVideoSeconds = 15.0f;
    std::string adsGameId = "dravel-game";
    std::string adsInterstitialUnitId = "dravel-interstitial";

    static Settings Load(const std::filesystem::path& file);
    // `source` names the text in log lines.
    static Settings Parse(std::string_view text, std::string_view source);

    // True when some service address is empty, so the bundled services must run.
    bool NeedsBundledServices() const;
    // Every service whose address is empty gets the bundled service's address
    // and codes; a service with an address of its own keeps its codes.
    void UseBundledServices(const BundledServices& bundled);
    // One line for the log: addresses as they are, secrets only as set or empty.
    std::string Summary() const;
};

}  // namespace dravel::platform
