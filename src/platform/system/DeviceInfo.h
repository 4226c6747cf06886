// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The device model and the operating system's description, as a mail to the
// developer names them.

#include <filesystem>
#include <string>

namespace dravel::platform {

struct DeviceInfo {
    std::string model;
    std::string operatingSystem;

    // This machine: the maker and product of its firmware tables and the
    // distribution's name with the kernel release; "Unknown" where absent.
    static DeviceInfo FromHost();
    // The same read below `root` (a test's scratch folder stands for "/").
    static DeviceInfo FromRoot(const std::filesystem::path& root, const std::string& kernel);
};

}  // namespace dravel::platform
