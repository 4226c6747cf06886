// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A picture meant to come from a web address (offer banners). Pictures are not
// fetched: it shows its placeholder picture and logs the address once.

#include <string>

#include "platform/ui/Sprite.h"

namespace dravel::platform {

class UrlImage : public Sprite {
  public:
    UrlImage() { SetPicture("Slot"); }

    const std::string& Url() const { return url_; }
    void SetUrl(std::string url);

  private:
    std::string url_;
};

}  // namespace dravel::platform
