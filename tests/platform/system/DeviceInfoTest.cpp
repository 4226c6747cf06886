// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/io/ScratchDir.h"
#include "platform/system/DeviceInfo.h"

namespace dravel::platform {
namespace {

// Checks how a device description is put together from system files under a given root, so a
// scratch folder can stand in for the real one. The model joins vendor and product name with the
// surrounding spaces and newlines trimmed, and the system text joins the distribution's name with
// the kernel text.
TEST(DeviceInfo, NamesTheMakerAndProductAndTheDistributionWithItsKernel) {
    test::ScratchDir dir;
    std::filesystem::create_directories(dir.Path() / "sys/devices/virtual/dmi/id");
    std::filesystem::create_directories(dir.Path() / "etc");
    dir.Write("sys/devices/virtual/dmi/id/sys_vendor", "Acme Computers\n");
    dir.Write("sys/devices/virtual/dmi/id/product_name", "  Laptop 14 \n");
    // PRETTY_NAME is the one wanted, without its quotes, although NAME comes first.
    dir.Write("etc/os-release", "NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12\"\n");

    const DeviceInfo info = DeviceInfo::FromRoot(dir.Path(), "Linux 6.1.0");
    EXPECT_EQ(info.model, "Acme Computers Laptop 14");
    EXPECT_EQ(info.operatingSystem, "Debian GNU/Linux 12, Linux 6.1.0");
}

TEST(DeviceInfo, MissingFilesGiveUnknownAndThePlatformName) {
    test::ScratchDir dir;
    const DeviceInfo info = DeviceInfo::FromRoot(dir.Path(), "");
    EXPECT_EQ(info.model, "Unknown");
    // The exact text depends on the platform, so only its presence is checked.
    EXPECT_FALSE(info.operatingSystem.empty());
}

}  // namespace
}  // namespace dravel::platform
