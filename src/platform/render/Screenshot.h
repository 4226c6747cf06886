// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Writes what an SDL renderer has drawn as a PNG file.

#include <filesystem>
#include <glm/glm.hpp>

#include "platform/render/SdlDeleter.h"

namespace dravel::platform {

class Screenshot {
  public:
    // Reads the renderer's pixels and saves them at `size`, the window's
    // letterbox left out; false with a log line on failure.
    static bool Save(SDL_Renderer* renderer, glm::ivec2 size, const std::filesystem::path& file);
    // Saves a surface as it is.
    static bool SaveSurface(SDL_Surface* surface, const std::filesystem::path& file);
};

}  // namespace dravel::platform
