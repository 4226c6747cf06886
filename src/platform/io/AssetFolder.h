// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Where the game's assets are, found at run time from the program's own
// location: an installed program has them in "share/dravel" beside its "bin"
// folder; a program in the build tree finds the "assets" link the build makes
// to its source tree's assets.

#include <filesystem>
#include <optional>

namespace dravel::platform {

class AssetFolder {
  public:
    // The assets of the running program, looked up once; when none are found
    // (logged) the installed location, so that each later read logs its file.
    static const std::filesystem::path& Path();
    // The assets of a program in `programDir`, if there are any.
    static std::optional<std::filesystem::path> FindFrom(const std::filesystem::path& programDir);
};

}  // namespace dravel::platform
