// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The SVG pictures of assets/sprites as textures. Each file is read once;
// textures are rasterised per size, rounded up to a few size steps so that
// animated sizes share them, and dropped when unused for a while. A missing
// picture is logged once by name and reads as absent. Textures hold ARGB8888,
// the offscreen surface's format, so the software renderer copies them without
// converting; a texture also tells which of its rows and columns are of one
// colour between its corner slices, and a sliced draw fills those instead of
// stretching them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/TextureStore.h"

namespace dravel::platform {

class PictureLibrary {
  public:
    // `keepPixels`: each texture keeps its pixels (for a software renderer).
    PictureLibrary(SDL_Renderer* renderer, std::filesystem::path directory, bool keepPixels);

    // The picture rasterised at about `w` × `h` pixels; nullptr when missing.
    const StoredTexture* Get(std::string_view name, int w, int h, uint64_t frame);
    // The picture at the size its file gives; nullptr when missing.
    const StoredTexture* GetNatural(std::string_view name, uint64_t frame);
    // The picture rasterised at exactly `w` × `h` pixels (sliced drawing, whose
    // corners are copied pixel for pixel); nullptr when missing.
    const StoredTexture* GetExact(std::string_view name, int w, int h, uint64_t frame);
    void Sweep(uint64_t frame);
    // Side of a picture's corner slices: a third of its shorter side, which
    // holds the rounded corners of every panel and button picture.
    static int Slice(int w, int h);
    size_t TextureCount() const { return textures_.Count(); }

  private:
    // Rasterising size for a wanted size: rounded up to 1/8 of its power of two.
    static int SizeStep(int pixels);
    // The file's text, read once; nullptr when it is missing (logged once).
    const std::string* Source(std::string_view name);
    const StoredTexture* Rasterise(std::string_view name, int w, int h, uint64_t frame);
    // The rows and columns of `argb` that are of one colour between its corner slices.
    static SliceBands BandsOf(const SDL_Surface& argb);

    SDL_Renderer* renderer_;
    std::filesystem::path directory_;
    bool keepPixels_;
    std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> sources_;
    std::unordered_map<std::string, bool, StringHash, std::equal_to<>> missing_;
    TextureStore textures_;
    std::string key_;
};

}  // namespace dravel::platform
