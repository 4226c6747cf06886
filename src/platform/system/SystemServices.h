// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The system services the engine offers behaviours besides opening URLs:
// where a store link opens on a desktop, the device's description and the
// installed-app check. By default store links stay as they are, the device
// is "Unknown" and no app is installed; the game plugs in the desktop's.

#include <string>

#include "platform/system/DeviceInfo.h"
#include "platform/system/PackageCheck.h"

namespace dravel::platform {

class SystemServices {
  public:
    SystemServices() : device_{"Unknown", "Unknown"} {}

    // The address the system's handler is given for `url`: a store link
    // through the store address template when one is set, anything else as it is.
    std::string DesktopAddress(const std::string& url) const;
    // "{id}" stands for the package id; empty leaves store links as they are.
    void SetStoreAddress(std::string addressTemplate) {
        storeAddress_ = std::move(addressTemplate);
    }

    DeviceInfo& Device() { return device_; }
    PackageCheck& Packages() { return packages_; }

  private:
    std::string storeAddress_;
    DeviceInfo device_;
    PackageCheck packages_;
};

}  // namespace dravel::platform
