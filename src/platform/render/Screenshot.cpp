// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/render/Screenshot.h"

#include <SDL_image.h>

#include <algorithm>
#include <system_error>

#include "platform/io/Log.h"

namespace dravel::platform {

// Reads the whole output back from SDL, cuts out the centred area that has the proportions of
// `size`, scales it to exactly that size and hands it to SaveSurface, which writes the PNG. Each
// step that fails logs its reason and ends the save with false. SaveSurface also works alone, for
// callers that already hold a surface.
bool Screenshot::Save(SDL_Renderer* renderer, glm::ivec2 size, const std::filesystem::path& file) {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
        Log::Write(std::string("Screenshot failed: ") + SDL_GetError());
        return false;
    }
    SurfacePtr output(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr shot(
        SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888));
    // The whole output: a read rectangle would be taken in logical units.
    const SDL_Rect all{0, 0, w, h};
    if (!output || !shot ||
        SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_ARGB8888, output->pixels,
                             output->pitch) != 0) {
        Log::Write(std::string("Screenshot failed: ") + SDL_GetError());
        return false;
    }
    // The picture sits centred in the output, scaled to fit.
    const double scale = std::min(static_cast<double>(w) / size.x, static_cast<double>(h) / size.y);
    const int sw = static_cast<int>(size.x * scale);
    const int sh = static_cast<int>(size.y * scale);
    // For an output of 1200 × 1000 and a `size` of 500 × 1000 the scale is 1, so the cut starts at
    // x = 350 and is 500 wide.
    SDL_Rect source{(w - sw) / 2, (h - sh) / 2, sw, sh};
    // New ARGB surfaces blend by default; without this, translucent pixels would be mixed with the
    // empty shot instead of copied with their alpha.
    SDL_SetSurfaceBlendMode(output.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitScaled(output.get(), &source, shot.get(), nullptr) != 0) {
        Log::Write(std::string("Screenshot failed: ") + SDL_GetError());
        return false;
    }
    return SaveSurface(shot.get(), file);
}

bool Screenshot::SaveSurface(SDL_Surface* surface, const std::filesystem::path& file) {
    std::error_code ignored;
    // An error here is dropped because the write below then fails and is logged.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    if (IMG_SavePNG(surface, file.c_str()) != 0) {
        Log::Write("Screenshot failed: " + file.string() + " (" + IMG_GetError() + ")");
        return false;
    }
    Log::Write("Screenshot: " + file.string());
    return true;
}

}  // namespace dravel::platform
