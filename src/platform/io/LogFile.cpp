// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/io/LogFile.h"

#include <system_error>

namespace dravel::platform {

// Appends lines to a file while counting its bytes in size_, and shifts the file into numbered
// older copies before a line that would pass the limit. The count starts from what the file
// already holds, so the limit spans restarts.
LogFile::LogFile(std::filesystem::path path, LogRotation rotation)
    : path_(std::move(path)), rotation_(rotation) {
    out_.open(path_, std::ios::app | std::ios::binary);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path_, error);
    size_ = error ? 0 : size;
}

std::filesystem::path LogFile::Kept(int index) const {
    std::filesystem::path kept = path_;
    kept += "." + std::to_string(index);
    return kept;
}

void LogFile::Rotate() {
    out_.close();
    std::error_code ignored;
    std::filesystem::remove(Kept(rotation_.keptFiles), ignored);
    // Works from the highest index down so that no rename lands on a copy still needed. With three
    // kept files, ".3" is removed, then ".2" becomes ".3" and ".1" becomes ".2".
    for (int i = rotation_.keptFiles - 1; i >= 1; --i) {
        std::filesystem::rename(Kept(i), Kept(i + 1), ignored);
    }
    if (rotation_.keptFiles > 0) std::filesystem::rename(path_, Kept(1), ignored);
    out_.open(path_, std::ios::trunc | std::ios::binary);
    size_ = 0;
}

void LogFile::Append(std::string_view line) {
    if (!out_.is_open()) return;
    const std::uintmax_t bytes = line.size() + 1;
    // An empty file is not rotated, so a line longer than the whole limit is still written in
    // full.
    if (size_ > 0 && size_ + bytes > rotation_.maxBytes) Rotate();
    out_ << line << '\n';
    out_.flush();
    size_ += bytes;
}

}  // namespace dravel::platform
