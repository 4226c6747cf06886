// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Reads a whole file into memory without throwing: a folder, a device or any
// other thing that is not a regular file, and a file that cannot be opened or
// read, give no text and a reason for the log line.

#include <filesystem>
#include <optional>
#include <string>

namespace dravel::platform {

class TextFile {
  public:
    // The file's bytes; no value with `error` set ("is a folder", "Permission
    // denied", ...) when it cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string& error);
};

}  // namespace dravel::platform
