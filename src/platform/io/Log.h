// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The plain debug log: every line goes to stderr and, once a file is set
// ("dravel.log" in the data directory, the server's log in its own), to that
// file, kept to a size. A line reads "<UTC time with milliseconds> <level>
// <message>", "2026-12-24T20:57:05.123Z INFO Rank Err"; the message is escaped
// (LogEscape), so text from outside cannot forge lines or steer a terminal.
// Tests capture the escaped messages with LogCapture and assert on the game's
// own log texts.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/LogFile.h"

namespace dravel::platform {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    // Writes one line (no trailing newline needed); the game's own lines are Info.
    static void Write(std::string_view message, LogLevel level = LogLevel::Info);
    static void Warn(std::string_view message) { Write(message, LogLevel::Warning); }
    static void Error(std::string_view message) { Write(message, LogLevel::Error); }
    // Also append every later line to this file; an empty path stops file output.
    static void SetFile(const std::filesystem::path& path, LogRotation rotation = {});
    // Stops writing to stderr (benchmarks and noisy tests).
    static void SetQuiet(bool quiet);

    // The line as written: time, level and the escaped message.
    static std::string Format(std::chrono::system_clock::time_point time, LogLevel level,
                              std::string_view escapedMessage);
};

// Collects every message (escaped, without time and level) written while it
// lives; captures nest.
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
