// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Textures by text key, with the frame each was last used; entries unused for a
// while are dropped by Sweep. Look-ups take a string_view, so a caller that
// builds its key in a reused buffer allocates nothing on a hit.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/SdlDeleter.h"

namespace dravel::platform {

// Hashes string keys so that look-ups by string_view need no string.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// One entry per row (or column) of a texture: its colour, where it has one.
using Bands = std::vector<std::optional<SDL_Color>>;

struct SliceBands {
    Bands rows;
    Bands columns;
};

struct StoredTexture {
    SDL_Texture* texture = nullptr;  // null: known to be unavailable
    int w = 0;
    int h = 0;
    // Every pixel fully opaque: drawn without blending when not faded.
    bool opaque = false;
    // The texture's pixels (SDL_PIXELFORMAT_ARGB8888), where kept for drawing
    // straight into a software renderer's surface.
    const SDL_Surface* pixels = nullptr;
    // Bands of one colour that sliced drawing stretches by filling: for each
    // row, its colour across the columns between the corner slices, and for
    // each column, its colour down the rows between them, where it has one.
    SliceBands bands;
};

class TextureStore {
  public:
    // The entry for `key`, marked used in `frame`; nullptr when absent.
    const StoredTexture* Find(std::string_view key, uint64_t frame);
    // Stores `texture` as `key`, described by `view` (whose texture and pixels
    // it sets), with its `pixels` if they are kept.
    const StoredTexture& Insert(std::string_view key, TexturePtr texture, StoredTexture view,
                                uint64_t frame, SurfacePtr pixels = nullptr);
    // A blending texture of an SDL_PIXELFORMAT_ARGB8888 surface; nullptr on failure.
    static TexturePtr MakeTexture(SDL_Renderer* renderer, SDL_Surface& argb);
    // Whether every pixel of an SDL_PIXELFORMAT_ARGB8888 surface is fully opaque.
    static bool Opaque(const SDL_Surface& argb);
    // Drops entries not used in the last `maxAge` frames.
    void Sweep(uint64_t frame, uint64_t maxAge);
    size_t Count() const { return entries_.size(); }

  private:
    struct Entry {
        TexturePtr owned;
        SurfacePtr pixels;
        StoredTexture view;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> entries_;
};

}  // namespace dravel::platform
