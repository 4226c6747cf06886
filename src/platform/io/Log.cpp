// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/io/Log.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>

#include "platform/io/LogEscape.h"

namespace dravel::platform {
namespace {

// Turns each message into one escaped, time-stamped line and passes it to stderr, an optional file
// and the live captures. These outputs share one process-wide state behind one mutex. Write
// escapes and formats before taking the lock, then holds it across all outputs, so lines from
// several threads keep one order everywhere. Captures form a stack linked through outer_, with the
// newest at the head.
struct LogState {
    std::mutex mutex;
    std::unique_ptr<LogFile> file;
    bool quiet = false;
    LogCapture* capture = nullptr;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "WARN";
        case LogLevel::Error:
            return "ERROR";
        case LogLevel::Info:
            break;
    }
    return "INFO";
}

}  // namespace

std::string Log::Format(std::chrono::system_clock::time_point time, LogLevel level,
                        std::string_view escapedMessage) {
    using namespace std::chrono;
    const auto sinceEpoch = time.time_since_epoch();
    // floor rounds towards the past, where a cast would round towards zero, so the remainder stays
    // within 0 to 999 even before 1970: -0.25 s gives -1 whole second and 750 ms.
    const auto whole = floor<seconds>(sinceEpoch);
    const auto millis = duration_cast<milliseconds>(sinceEpoch - whole).count();
    const time_t seconds = static_cast<time_t>(whole.count());
    tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    // With a four-digit year this returns 19, which leaves 13 of the 32 bytes for the six
    // characters of ".123Z " and the final NUL.
    const size_t length = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(stamp + length, sizeof stamp - length, ".%03dZ ", static_cast<int>(millis));
    std::string line = stamp;
    line += LevelName(level);
    line += ' ';
    line += escapedMessage;
    return line;
}

void Log::Write(std::string_view message, LogLevel level) {
    const std::string escaped = LogEscape::Visible(message);
    const std::string line = Format(std::chrono::system_clock::now(), level, escaped);
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.quiet) std::fprintf(stderr, "%s\n", line.c_str());
    if (state.file) state.file->Append(line);
    // Walks from the innermost capture outwards, so a nested capture does not hide messages from
    // the ones around it. Quiet mode has no effect here.
    for (LogCapture* c = state.capture; c != nullptr; c = c->outer_) {
        c->lines_.push_back(escaped);
    }
}

void Log::SetFile(const std::filesystem::path& path, LogRotation rotation) {
    bool unwritable = false;
    {
        LogState& state = State();
        std::lock_guard lock(state.mutex);
        // Closes the old file before the new one opens, so setting the same path again does not
        // leave two streams on it.
        state.file.reset();
        if (path.empty()) return;
        state.file = std::make_unique<LogFile>(path, rotation);
        unwritable = !state.file->IsOpen();
    }
    // Warn ends in Write, which takes the same non-recursive mutex, so this has to wait until the
    // block above has released it.
    if (unwritable) Warn("Log: cannot write " + path.string());
}

void Log::SetQuiet(bool quiet) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.quiet = quiet;
}

LogCapture::LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    outer_ = state.capture;
    state.capture = this;
}

LogCapture::~LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Captures end in reverse order of creation.
    state.capture = outer_;
}

bool LogCapture::Has(std::string_view line) const { return Count(line) > 0; }

bool LogCapture::HasPart(std::string_view part) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

size_t LogCapture::Count(std::string_view line) const {
    return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace dravel::platform
