// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Wires the game into an engine: its templates, scenes and services, and the
// name of the scene the program opens first.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/Engine.h"

namespace dravel::scenes {

struct GameOptions {
    std::filesystem::path dataDir;
    std::filesystem::path settingsFile;
    uint64_t seed;
    bool headless;
};

void RegisterGame(platform::Engine& engine, const GameOptions& options);
std::string FirstScene();

}  // namespace dravel::scenes
