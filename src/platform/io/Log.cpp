// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/io/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace dravel::platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool quiet = false;
    LogCapture* capture = nullptr;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(std::string_view line) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.quiet) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    if (state.file.is_open()) {
        state.file << line << '\n';
        state.file.flush();
    }
    for (LogCapture* c = state.capture; c != nullptr; c = c->outer_) {
        c->lines_.emplace_back(line);
    }
}

void Log::SetFile(const std::filesystem::path& path) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.file.close();
    if (!path.empty()) state.file.open(path, std::ios::app);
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
