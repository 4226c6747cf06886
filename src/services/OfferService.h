// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The cross-promotion service: GET "/GetList.php?Type=GetList_V2&ID=&User=&MyPackage="
// answers {"list":[{"AppName","Package","Icon","Featured","Result"}]} with `Result` 0 for
// the offers this user has claimed (and for the asking game's own package), 1 for the
// others; "Type=SetPoint&...&Package=" records a claimed install. The offers come from
// "offers.json" in the data directory ({"list":[{"AppName","Package","Icon","Featured"}]},
// seeded on first start).

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/AtomicFileStore.h"
#include "services/HttpRouter.h"
#include "services/OfferInstalls.h"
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
    static constexpr size_t kMaxUserBytes = 128;

    OfferService(AtomicFileStore& store, OfferInstalls& installs, const ServiceCodes& codes,
                 WallClock clock, RefusalLog& refusals);

    // Loads (or seeds) the offers and loads the recorded installs.
    bool Prepare();
    void Register(HttpRouter& router);

    // The offers written on first start; their icons are addresses relative to the
    // service's own, served by OfferIcons.
    static std::vector<Offer> DefaultOffers();

  private:
    void Handle(const HttpRequest& request, HttpResponse& response);
    // Absent when the user's installs could not be read.
    std::optional<std::string> ListText(const std::string& user, const std::string& myPackage);
    bool KnowsPackage(const std::string& package) const;
    bool LoadOffers();
    // Reloads the offers when offers.json changed since they were read.
    void RefreshOffers();

    AtomicFileStore& store_;
    OfferInstalls& installs_;
    const ServiceCodes& codes_;
    WallClock clock_;
    RefusalLog& refusals_;
    mutable std::mutex mutex_;
    std::vector<Offer> offers_;
    // When offers.json was last read: its size and time of change.
    std::optional<std::pair<std::uintmax_t, std::filesystem::file_time_type>> offersStamp_;
};

}  // namespace dravel::services
