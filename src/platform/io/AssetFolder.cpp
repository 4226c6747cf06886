// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/io/AssetFolder.h"

#include <array>
#include <system_error>

#include "platform/io/Log.h"

namespace dravel::platform {
namespace {

// Every asset folder has this file.
constexpr const char* kMarker = "localization.csv";

// Steps up from the program's folder and down into the shared data: "/usr/bin" gives
// "/usr/share/dravel". The path must not end in a slash, since parent_path() would then drop only
// the slash.
std::filesystem::path Installed(const std::filesystem::path& programDir) {
    return programDir.parent_path() / "share" / "dravel";
}

// Follows the Linux link to the running executable, so the result does not depend on where the
// program was started; the working directory serves only when the link cannot be read.
std::filesystem::path ProgramDir() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

}  // namespace

std::optional<std::filesystem::path> AssetFolder::FindFrom(
    const std::filesystem::path& programDir) {
    const std::array candidates{Installed(programDir), programDir / "assets"};
    for (const auto& candidate : candidates) {
        std::error_code error;
        // The overload with an error code makes a missing or unreadable folder count as no match
        // instead of throwing.
        if (std::filesystem::is_regular_file(candidate / kMarker, error)) return candidate;
    }
    return std::nullopt;
}

const std::filesystem::path& AssetFolder::Path() {
    static const std::filesystem::path path = [] {
        const std::filesystem::path dir = ProgramDir();
        if (auto found = FindFrom(dir)) return *found;
        Log::Write("Assets not found beside " + dir.string());
        return Installed(dir);
    }();
    return path;
}

}  // namespace dravel::platform
