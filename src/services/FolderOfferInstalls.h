// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The offer installs of one server, in "offer_installs.json" in the data directory
// and in memory; an unreadable file is kept aside and the server starts with none.

#include <mutex>
#include <utility>
#include <vector>

#include "services/AtomicFileStore.h"
#include "services/OfferInstalls.h"

namespace dravel::services {

class FolderOfferInstalls : public OfferInstalls {
  public:
    static constexpr std::string_view kFileName = "offer_installs.json";

    explicit FolderOfferInstalls(AtomicFileStore& store);

    bool Load() override;
    bool Record(const std::string& user, const std::string& package, std::int64_t at) override;
    std::optional<std::set<std::string>> PackagesOf(const std::string& user) override;

  private:
    struct Install {
        std::string user;
        std::string package;
        std::int64_t at = 0;
    };

    static std::optional<std::vector<Install>> InstallsFrom(const std::string& text);
    bool Save(const std::vector<Install>& installs) const;

    AtomicFileStore& store_;
    std::mutex mutex_;
    std::vector<Install> installs_;
    std::set<std::pair<std::string, std::string>> claimed_;  // (user, package)
};

}  // namespace dravel::services
