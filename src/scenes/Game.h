// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Wires the game into an engine: its templates, scenes and services, and the
// name of the scene the program opens first.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/engine/Engine.h"

namespace dravel::scenes {

struct GameOptions {
    std::filesystem::path dataDir;
    std::filesystem::path settingsFile;
    uint64_t seed;
    bool headless;
};

// The designer tables, the services (preferences, texts, sound, HTTP, outside
// services), then every folder's templates and the scenes; false, after log
// lines naming the file and row, when the tables cannot serve the game. The
// physics world is the program's: it makes one for the engine before calling this.
bool RegisterGame(platform::Engine& engine, const GameOptions& options);
// Every folder's templates and the three scenes, without services (tests).
void RegisterContent(platform::Engine& engine);
std::string FirstScene();

}  // namespace dravel::scenes
