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
    // Bands of one colour that sliced drawing stretches by filling: for each
    // row, its colour across the columns between the corner slices, and for
    // each column, its colour down the rows between them, where it has one.
    SliceBands bands;
};

class TextureStore {
  public:
    // The entry for `key`, marked used in `frame`; nullptr when absent.
    const StoredTexture* Find(std::string_view key, uint64_t frame);
    const StoredTexture& Insert(std::string_view key, TexturePtr texture, int w, int h,
                                uint64_t frame, SliceBands bands = {});
    // Drops entries not used in the last `maxAge` frames.
    void Sweep(uint64_t frame, uint64_t maxAge);
    size_t Count() const { return entries_.size(); }

  private:
    struct Entry {
        TexturePtr owned;
        StoredTexture view;
        uint64_t lastUsed = 0;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
};

}  // namespace dravel::platform
