// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The pictures of the offers: GET "/icons/NAME.png" answers the PNG of that name from
// one folder. Names are lower-case letters, digits and dashes, so a request can name
// nothing outside the folder; a missing, unreadable or oversized file is a 404.

#include <cstddef>
#include <filesystem>

#include "services/HttpRouter.h"

namespace dravel::services {

class OfferIcons {
  public:
    static constexpr std::size_t kMaxIconBytes = 512 * 1024;

    explicit OfferIcons(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder_; }
    void Register(HttpRouter& router);

  private:
    void Handle(const HttpRequest& request, HttpResponse& response) const;

    std::filesystem::path folder_;
};

}  // namespace dravel::services
