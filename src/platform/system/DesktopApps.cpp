// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/system/DesktopApps.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace dravel::platform {
namespace {

// Turns environment values into an ordered list of applications folders and answers lookups by
// testing for a desktop file in each folder in turn. An id must pass the format check before it is
// joined to a path: the check admits no slash and no empty part, so neither a separator nor ".."
// gets into the file name. The folder list is fixed at construction, so later changes to the
// environment go unseen.
bool IsIdCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// An environment value that is set and not empty.
const char* Set(const char* value) { return value != nullptr && *value != '\0' ? value : nullptr; }

}  // namespace

DesktopApps DesktopApps::FromEnvironment() {
    return DesktopApps(
        Folders(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), std::getenv("XDG_DATA_DIRS")));
}

std::vector<std::filesystem::path> DesktopApps::Folders(const char* dataHome, const char* home,
                                                        const char* dataDirs) {
    std::vector<std::filesystem::path> folders;
    std::filesystem::path userData;
    // An empty variable counts as unset: with dataHome "" and home "/home/a" the base is
    // "/home/a/.local/share". With both unset, userData stays empty and both per-user folders are
    // left out.
    if (Set(dataHome)) {
        userData = dataHome;
    } else if (Set(home)) {
        userData = std::filesystem::path(home) / ".local/share";
    }
    if (!userData.empty()) folders.push_back(userData / "applications");
    const std::string dirs = Set(dataDirs) ? dataDirs : "/usr/local/share:/usr/share";
    // For "/a::/b" start takes 0, 3 and 4: "/a" is added, the empty entry at 3 is skipped, and
    // "/b" ends at the clamped npos. Start then becomes 7, past the size of 6, which ends the
    // loop.
    for (size_t start = 0; start <= dirs.size();) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        if (end > start)
            folders.push_back(std::filesystem::path(dirs.substr(start, end - start)) /
                              "applications");
        start = end + 1;
    }
    if (!userData.empty()) folders.push_back(userData / "flatpak/exports/share/applications");
    folders.emplace_back("/var/lib/flatpak/exports/share/applications");
    return folders;
}

bool DesktopApps::IsPackageId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    size_t parts = 0;
    size_t partLength = 0;
    for (char c : id) {
        if (c == '.') {
            // A dot must close a non-empty part, which rejects ".a" and "a..b". The final test
            // rejects "a." for its empty last part and "abc" for having no dot.
            if (partLength == 0) return false;
            ++parts;
            partLength = 0;
        } else if (IsIdCharacter(c)) {
            ++partLength;
        } else {
            return false;
        }
    }
    return partLength > 0 && parts >= 1;
}

bool DesktopApps::IsInstalled(std::string_view id) const {
    if (!IsPackageId(id)) return false;
    const std::string file = std::string(id) + ".desktop";
    for (const std::filesystem::path& folder : folders_) {
        // With the error_code overload a missing or unreadable folder yields false instead of
        // throwing, so the search goes on to the next one.
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / file, error)) return true;
    }
    return false;
}

}  // namespace dravel::platform
