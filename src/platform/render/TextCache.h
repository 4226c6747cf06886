// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Rendered text as textures, keyed by text, pixel size, colour, weight and
// outline; unused entries are dropped after a while. A frame that draws the
// same texts as the last one renders and allocates nothing.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "platform/render/FontLibrary.h"
#include "platform/render/TextureStore.h"

namespace dravel::platform {

class TextCache {
  public:
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts);

    // The texture of one line of `text`; nullptr for empty text or without a font.
    // Alpha is not part of the texture: the caller sets it when drawing.
    const StoredTexture* Get(std::string_view text, int pixels, glm::vec4 color, bool bold,
                             int outline, uint64_t frame);
    // Width of one line in pixels.
    float Width(std::string_view text, int pixels, bool bold);
    // Distance between two lines in pixels.
    int LineSkip(int pixels, bool bold);
    void Sweep(uint64_t frame);
    size_t Count() const { return textures_.Count(); }

  private:
    // `text` null-terminated in a reused buffer, for the C interface.
    const char* Terminated(std::string_view text);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    TextureStore textures_;
    std::string key_;
    std::string buffer_;
};

}  // namespace dravel::platform
