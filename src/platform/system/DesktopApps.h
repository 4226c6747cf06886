// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Whether an application with a package id is installed on a desktop: a
// "<id>.desktop" file in one of the XDG applications folders, where Flatpak
// exports its apps under their ids. Only well-formed ids are looked up, so an
// id from a server never walks the file system.

#include <filesystem>
#include <string_view>
#include <vector>

namespace dravel::platform {

class DesktopApps {
  public:
    static constexpr size_t kMaxIdLength = 255;

    explicit DesktopApps(std::vector<std::filesystem::path> folders)
        : folders_(std::move(folders)) {}
    // The folders of this session's environment.
    static DesktopApps FromEnvironment();
    // "applications" below $XDG_DATA_HOME (~/.local/share) and below each of
    // $XDG_DATA_DIRS (/usr/local/share:/usr/share), then Flatpak's exports.
    // Null arguments stand for unset variables.
    static std::vector<std::filesystem::path> Folders(const char* dataHome, const char* home,
                                                      const char* dataDirs);

    // Dot-separated parts of letters, digits, "_" and "-", at least two.
    static bool IsPackageId(std::string_view id);
    bool IsInstalled(std::string_view id) const;

  private:
    std::vector<std::filesystem::path> folders_;
};

}  // namespace dravel::platform
