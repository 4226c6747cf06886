// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/ScratchDir.h"
#include "platform/system/DesktopApps.h"

namespace dravel::platform {
namespace {

using Paths = std::vector<std::filesystem::path>;

// Checks how application folders are derived from environment values, how an app id is looked up
// in them as a desktop file, and which strings count as ids. Folders takes the user's data folder,
// the home folder and a colon-separated list, and returns the search order: user, listed folders,
// then the Flatpak exports. IsInstalled then tries the id in the folders it was built with.
TEST(DesktopApps, FoldersFollowTheXdgVariablesThenFlatpaksExports) {
    EXPECT_EQ(DesktopApps::Folders("/d", "/home/me", "/a:/b/"),
              (Paths{"/d/applications", "/a/applications", "/b/applications",
                     "/d/flatpak/exports/share/applications",
                     "/var/lib/flatpak/exports/share/applications"}));
    // Without a data folder the one under home is used, and an empty list falls back to the two
    // standard system folders.
    EXPECT_EQ(DesktopApps::Folders(nullptr, "/home/me", ""),
              (Paths{"/home/me/.local/share/applications", "/usr/local/share/applications",
                     "/usr/share/applications",
                     "/home/me/.local/share/flatpak/exports/share/applications",
                     "/var/lib/flatpak/exports/share/applications"}));
    // With no home either, the user's folders drop out, and the empty pieces of "::/x" are
    // skipped.
    EXPECT_EQ(DesktopApps::Folders(nullptr, nullptr, "::/x"),
              (Paths{"/x/applications", "/var/lib/flatpak/exports/share/applications"}));
}

TEST(DesktopApps, AnAppIsInstalledWhenADesktopFileNamedAfterItsIdIsInAFolder) {
    test::ScratchDir dir;
    std::filesystem::create_directories(dir.Path() / "user/applications");
    std::filesystem::create_directories(dir.Path() / "flatpak");
    dir.Write("user/applications/com.example.skyferry.desktop", "[Desktop Entry]\n");
    dir.Write("flatpak/org.example.Lantern.desktop", "[Desktop Entry]\n");
    // A directory with a fitting name, which must not pass for an installed app.
    std::filesystem::create_directories(dir.Path() /
                                        "user/applications/com.example.folder.desktop");
    // This file is exactly where "../../secret" leads from user/applications, so a refusal below
    // cannot be put down to a missing file.
    dir.Write("secret.desktop", "");
    // The last folder does not exist; searching it must count as not found rather than fail.
    const DesktopApps apps(
        {dir.Path() / "user/applications", dir.Path() / "flatpak", dir.Path() / "missing"});

    EXPECT_TRUE(apps.IsInstalled("com.example.skyferry"));
    EXPECT_TRUE(apps.IsInstalled("org.example.Lantern"));
    EXPECT_FALSE(apps.IsInstalled("com.example.pocketorchard"));
    EXPECT_FALSE(apps.IsInstalled("com.example.folder"));
    // Ids from a server never reach outside the folders.
    EXPECT_FALSE(apps.IsInstalled("../../secret"));
}

TEST(DesktopApps, OnlyDotSeparatedIdsOfSafeCharactersAreIds) {
    for (const char* id : {"com.example.app", "a.b", "org.my_app-2.Game"}) {
        EXPECT_TRUE(DesktopApps::IsPackageId(id)) << id;
    }
    // The last entry has acceptable characters and a dot, so only its length of 258 can rule it
    // out.
    for (const std::string& id :
         std::vector<std::string>{"", "app", ".a.b", "a..b", "a.b.", "a/b.c", "../x.y", "a.b c",
                                  "a.b\n", std::string(256, 'a') + ".b"}) {
        EXPECT_FALSE(DesktopApps::IsPackageId(id)) << id;
    }
}

}  // namespace
}  // namespace dravel::platform
