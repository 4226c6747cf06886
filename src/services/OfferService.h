// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The cross-promotion service: GET "/GetList.php?Type=GetList_V2&ID=&User=&MyPackage="
// answers {"list":[{"AppName","Package","Icon","Featured","Result"}]} with `Result` 0 for
// the offers this user has claimed (and for the asking game's own package), 1 for the
// others; "Type=SetPoint&...&Package=" records a claimed install. The offers come from
// "offers.json" in the data directory ({"list":[{"AppName","Package","Icon","Featured"}]},
// seeded on first start); installs are kept in "offer_installs.json".

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "services/AtomicFileStore.h"
#include "services/HttpRouter.h"
#include "services/RefusalLog.h"
#include "services/ServiceCodes.h"
#include "services/WallClock.h"

namespace dravel::services {

struct Offer {
    std::string AppName;
    std::string Package;
    std::string Icon;
    std::string Featured = "0";
};

class OfferService {
  public:
    static constexpr std::string_view kOffersFile = "offers.json";
    static constexpr std::string_view kInstallsFile = "offer_installs.json";
    static constexpr size_t kMaxUserBytes = 128;
    // Past this many recorded installs further claims are refused.
    static constexpr size_t kMaxInstalls = 100'000;

    OfferService(AtomicFileStore& store, const ServiceCodes& codes, WallClock clock,
                 RefusalLog& refusals);

    // Loads (or seeds) the offers and loads the recorded installs.
    bool Prepare();
    void Register(HttpRouter& router);

    // The offers written on first start.
    static std::vector<Offer> DefaultOffers();

  private:
    struct Install {
        std::string user;
        std::string package;
        std::int64_t at = 0;
    };

    void Handle(const HttpRequest& request, HttpResponse& response);
    std::string ListText(const std::string& user, const std::string& myPackage);
    // False when the install could not be stored.
    bool Record(const std::string& user, const std::string& package);
    bool KnowsPackage(const std::string& package) const;
    bool LoadOffers();
    // Reloads the offers when offers.json changed since they were read.
    void RefreshOffers();
    bool LoadInstalls();
    static std::optional<std::vector<Install>> InstallsFrom(const std::string& text);
    bool SaveInstalls(const std::vector<Install>& installs) const;

    AtomicFileStore& store_;
    const ServiceCodes& codes_;
    WallClock clock_;
    RefusalLog& refusals_;
    mutable std::mutex mutex_;
    std::vector<Offer> offers_;
    // When offers.json was last read: its size and time of change.
    std::optional<std::pair<std::uintmax_t, std::filesystem::file_time_type>> offersStamp_;
    std::vector<Install> installs_;
    std::set<std::pair<std::string, std::string>> claimed_;  // (user, package)
};

}  // namespace dravel::services
