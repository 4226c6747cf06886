// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/system/SystemServices.h"

#include "platform/system/StoreLink.h"

namespace dravel::platform {

std::string SystemServices::DesktopAddress(const std::string& url) const {
    return StoreLink::ForDesktop(url, storeAddress_);
}

}  // namespace dravel::platform
