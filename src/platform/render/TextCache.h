// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Rendered text as textures, keyed by text, pixel size, colour, weight and
// outline, and the widths of measured text; unused entries are dropped after
// a while. A frame that draws the same texts as the last one renders,
// measures and allocates nothing.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/FontLibrary.h"
#include "platform/render/TextureStore.h"

namespace dravel::platform {

class TextCache {
  public:
    // `keepPixels`: each texture keeps its pixels (for a software renderer).
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts, bool keepPixels);

    // The texture of one line of `text`; nullptr for empty text or without a font.
    // Alpha is not part of the texture: the caller sets it when drawing.
    const StoredTexture* Get(std::string_view text, int pixels, glm::vec4 color, bool bold,
                             int outline, uint64_t frame);
    // Width of one line in pixels, measured once and kept while in use.
    float Width(std::string_view text, int pixels, bool bold, uint64_t frame);
    // Distance between two lines in pixels.
    int LineSkip(int pixels, bool bold);
    void Sweep(uint64_t frame);
    size_t Count() const { return textures_.Count(); }

  private:
    // `text` null-terminated in a reused buffer, for the C interface.
    const char* Terminated(std::string_view text);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    bool keepPixels_;
    struct Measured {
        float width = 0.0f;
        uint64_t lastUsed = 0;
    };

    TextureStore textures_;
    std::unordered_map<std::string, Measured, StringHash, std::equal_to<>> widths_;
    std::string key_;
    std::string buffer_;
};

}  // namespace dravel::platform
