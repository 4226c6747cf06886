// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/render/PictureLibrary.h"

#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <fstream>
#include <sstream>

#include "platform/io/Log.h"

namespace dravel::platform {
namespace {

// Loads SVG files by name, rasterises them at a requested size and keeps the textures by name and
// size. Get, GetNatural and GetExact differ only in the size they pass to Rasterise, which looks
// in the texture store first, then loads the source text, draws it and measures its plain-coloured
// bands. Missing files and unreadable pictures are remembered, so neither is tried again on each
// request.
constexpr int kMaxPixels = 4096;
constexpr uint64_t kUnusedFrames = 45 * 20;

}  // namespace

PictureLibrary::PictureLibrary(SDL_Renderer* renderer, std::filesystem::path directory,
                               bool keepPixels)
    : renderer_(renderer), directory_(std::move(directory)), keepPixels_(keepPixels) {}

// Rounds a size up to a step of an eighth of the power of two below it, at least 8, so that slowly
// changing sizes reuse textures. 100 has step 8 and gives 104; 300 has step 32 and gives 320.
int PictureLibrary::SizeStep(int pixels) {
    const int clamped = std::clamp(pixels, 1, kMaxPixels);
    const int step =
        std::max(8, static_cast<int>(std::bit_floor(static_cast<unsigned>(clamped))) / 8);
    return std::min((clamped + step - 1) / step * step, kMaxPixels);
}

const std::string* PictureLibrary::Source(std::string_view name) {
    if (const auto it = sources_.find(name); it != sources_.end()) return &it->second;
    if (missing_.find(name) != missing_.end()) return nullptr;
    const std::filesystem::path file = directory_ / (std::string(name) + ".svg");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Write("Picture missing: " + std::string(name));
        missing_.emplace(name, true);
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return &sources_.emplace(name, text.str()).first->second;
}

const StoredTexture* PictureLibrary::Rasterise(std::string_view name, int w, int h,
                                               uint64_t frame) {
    key_.assign(name);
    key_ += '@';
    key_ += std::to_string(w);  // short strings: no allocation
    key_ += 'x';
    key_ += std::to_string(h);
    if (const StoredTexture* hit = textures_.Find(key_, frame)) {
        // An entry without a texture records an earlier failure.
        return hit->texture != nullptr ? hit : nullptr;
    }
    const std::string* source = Source(name);
    if (source == nullptr) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(source->data(), static_cast<int>(source->size()));
    SurfacePtr loaded(IMG_LoadSizedSVG_RW(rw, w, h));
    // The SVG loader leaves its source open, so it is closed here once loading is done.
    SDL_RWclose(rw);
    // BandsOf reads pixels as 32-bit values with alpha on top, which this format provides.
    SurfacePtr surface(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0)
                              : nullptr);
    if (!surface) {
        Log::Write("Picture unreadable: " + std::string(name) + " (" + IMG_GetError() + ")");
        textures_.Insert(key_, nullptr, {}, frame);
        return nullptr;
    }
    TexturePtr texture = TextureStore::MakeTexture(renderer_, *surface);
    StoredTexture view;
    // Taken from the surface rather than the arguments, which are 0 for the natural size.
    view.w = surface->w;
    view.h = surface->h;
    view.opaque = TextureStore::Opaque(*surface);
    // The surface must be measured before Insert below may take it over.
    view.bands = BandsOf(*surface);
    const StoredTexture& stored = textures_.Insert(key_, std::move(texture), std::move(view), frame,
                                                   keepPixels_ ? std::move(surface) : nullptr);
    return stored.texture != nullptr ? &stored : nullptr;
}

// A third of the shorter side, at least 1: 90 x 30 gives 10.
int PictureLibrary::Slice(int w, int h) { return std::max(1, std::min(w, h) / 3); }

SliceBands PictureLibrary::BandsOf(const SDL_Surface& argb) {
    const int slice = Slice(argb.w, argb.h);
    const auto pixel = [&argb](int x, int y) {
        // The pitch counts bytes, so the row is found on a byte pointer before the cast to pixels.
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb.pixels) +
                                                 static_cast<ptrdiff_t>(y) * argb.pitch)[x];
    };
    // The colour of `count` pixels from `x`, `y` one (`dx`, `dy`) apart, if they share one.
    const auto band = [&pixel](int x, int y, int dx, int dy,
                               int count) -> std::optional<SDL_Color> {
        const uint32_t first = pixel(x, y);
        for (int i = 1; i < count; ++i) {
            if (pixel(x + dx * i, y + dy * i) != first) return std::nullopt;
        }
        return SDL_Color{static_cast<uint8_t>(first >> 16), static_cast<uint8_t>(first >> 8),
                         static_cast<uint8_t>(first), static_cast<uint8_t>(first >> 24)};
    };
    SliceBands bands;
    // With a side under 3 pixels no middle is left between the slices, and both lists stay empty.
    if (argb.w <= 2 * slice || argb.h <= 2 * slice) return bands;
    // Each row is tested only between its two end slices: at 90 x 30, 70 pixels starting from x
    // 10.
    for (int y = 0; y < argb.h; ++y) bands.rows.push_back(band(slice, y, 1, 0, argb.w - 2 * slice));
    for (int x = 0; x < argb.w; ++x)
        bands.columns.push_back(band(x, slice, 0, 1, argb.h - 2 * slice));
    return bands;
}

const StoredTexture* PictureLibrary::Get(std::string_view name, int w, int h, uint64_t frame) {
    return Rasterise(name, SizeStep(w), SizeStep(h), frame);
}

const StoredTexture* PictureLibrary::GetNatural(std::string_view name, uint64_t frame) {
    // Zero for both sides asks for the SVG's own size, and the key "@0x0" cannot clash with the
    // other getters, whose sizes are at least 1.
    return Rasterise(name, 0, 0, frame);
}

const StoredTexture* PictureLibrary::GetExact(std::string_view name, int w, int h, uint64_t frame) {
    // Skips the rounding of Get, but shares its entry when the sizes happen to agree.
    return Rasterise(name, std::clamp(w, 1, kMaxPixels), std::clamp(h, 1, kMaxPixels), frame);
}

// Only textures are swept; loaded sources and the list of missing names stay.
void PictureLibrary::Sweep(uint64_t frame) { textures_.Sweep(frame, kUnusedFrames); }

}  // namespace dravel::platform
