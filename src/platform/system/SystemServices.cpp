// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/system/SystemServices.h"

#include "platform/system/StoreLink.h"

namespace dravel::platform {

SystemServices::SystemServices()
    : opener_(std::make_unique<LoggingUrlOpener>()), device_{"Unknown", "Unknown"} {}

bool SystemServices::OpenUrl(const std::string& url) {
    return opener_->Open(StoreLink::ForDesktop(url, storeAddress_));
}

}  // namespace dravel::platform
