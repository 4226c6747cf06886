// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The system services the engine offers behaviours: opening URLs (store
// links through the store address), the device's description and the
// installed-app check. By default URLs are only logged, the device is
// "Unknown" and no app is installed; the game plugs in the desktop's.

#include <memory>
#include <string>

#include "platform/system/DeviceInfo.h"
#include "platform/system/PackageCheck.h"
#include "platform/system/UrlOpener.h"

namespace dravel::platform {

class SystemServices {
  public:
    SystemServices();

    // Opens `url` with the system's handler; a store link goes through the
    // store address template when one is set.
    bool OpenUrl(const std::string& url);
    UrlOpener& Opener() { return *opener_; }
    void SetUrlOpener(std::unique_ptr<UrlOpener> opener) { opener_ = std::move(opener); }
    // "{id}" stands for the package id; empty leaves store links as they are.
    void SetStoreAddress(std::string addressTemplate) {
        storeAddress_ = std::move(addressTemplate);
    }

    DeviceInfo& Device() { return device_; }
    PackageCheck& Packages() { return packages_; }

  private:
    std::unique_ptr<UrlOpener> opener_;
    std::string storeAddress_;
    DeviceInfo device_;
    PackageCheck packages_;
};

}  // namespace dravel::platform
