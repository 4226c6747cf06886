// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/Screenshot.h"

#include <SDL_image.h>

#include <system_error>

#include "platform/Log.h"

namespace dravel::platform {

// Writes what the renderer has drawn to a PNG file: Save reads the pixels into a surface of the
// output's size, and SaveSurface encodes it. Call Save before SDL_RenderPresent, after which the
// drawn pixels may be lost.
bool Screenshot::Save(SDL_Renderer* renderer, const std::filesystem::path& file) {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
        Log::Write(std::string("Screenshot failed: ") + SDL_GetError());
        return false;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    // The surface is tested first, so a failed allocation is not dereferenced.
    if (!surface || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                         surface->pixels, surface->pitch) != 0) {
        Log::Write(std::string("Screenshot failed: ") + SDL_GetError());
        return false;
    }
    return SaveSurface(surface.get(), file);
}

bool Screenshot::SaveSurface(SDL_Surface* surface, const std::filesystem::path& file) {
    std::error_code ignored;
    // A folder that cannot be made is not reported here; the PNG write then fails and logs it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    if (IMG_SavePNG(surface, file.c_str()) != 0) {
        Log::Write("Screenshot failed: " + file.string() + " (" + IMG_GetError() + ")");
        return false;
    }
    Log::Write("Screenshot: " + file.string());
    return true;
}

}  // namespace dravel::platform
