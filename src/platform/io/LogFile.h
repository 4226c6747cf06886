// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The log's file, kept to a size: a line that would take it past its limit
// first moves it to "<name>.1" (the older ones to ".2" and on, the oldest past
// the kept count dropped) and starts it anew.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace dravel::platform {

struct LogRotation {
    std::uintmax_t maxBytes = 1024 * 1024;
    int keptFiles = 3;  // older files beside the current one
};

class LogFile {
  public:
    // Appends to `path`; not open (and every line dropped) when it cannot be written.
    LogFile(std::filesystem::path path, LogRotation rotation);

    bool IsOpen() const { return out_.is_open(); }
    // Writes `line` and a line feed, rotating first when the file would grow too big.
    void Append(std::string_view line);

  private:
    std::filesystem::path Kept(int index) const;
    void Rotate();

    std::filesystem::path path_;
    LogRotation rotation_;
    std::ofstream out_;
    std::uintmax_t size_ = 0;
};

}  // namespace dravel::platform
