// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The plain debug log: every line goes to stderr and, once a data directory is
// known, to "dravel.log" in it. Tests capture lines with LogCapture and assert on
// the game's own log texts.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dravel::platform {

class Log {
  public:
    // Writes one line (no trailing newline needed).
    static void Write(std::string_view line);
    // Also append every later line to this file; an empty path stops file output.
    static void SetFile(const std::filesystem::path& path);
    // Stops writing to stderr (benchmarks and noisy tests).
    static void SetQuiet(bool quiet);
};

// Collects every line written while it lives; captures nest.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    // True when some line equals `line` exactly.
    bool Has(std::string_view line) const;
    // True when some line contains `part`.
    bool HasPart(std::string_view part) const;
    size_t Count(std::string_view line) const;
    void Clear() { lines_.clear(); }

  private:
    friend class Log;
    std::vector<std::string> lines_;
    LogCapture* outer_ = nullptr;
};

}  // namespace dravel::platform
