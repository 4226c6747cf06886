// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Rectangle fills written straight into a 32-bit ARGB surface, pixel for pixel
// what SDL's software renderer gives for a blended fill (the source colour
// premultiplied by its alpha, the destination kept at 255 - alpha, both
// rounded down), at a fraction of its cost: eight pixels at a time in 16-bit
// vector lanes, or plain stores when the colour is opaque (through the cache:
// SDL's streaming stores crawl on rows that are not whole 16-pixel runs, and
// what is filled is read again by the blends drawn over it). The rect is
// clipped to the surface's clip rectangle first, so a fill taller than the
// screen costs no more than the screen.

#include <SDL.h>

namespace dravel::platform {

class SurfaceFill {
  public:
    // Blends `color` over `rect` of `surface` (SDL_PIXELFORMAT_ARGB8888).
    static void Fill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color);

  private:
    static void Blend(SDL_Surface* surface, const SDL_Rect& clipped, SDL_Color color);
    static void Cover(SDL_Surface* surface, const SDL_Rect& clipped, SDL_Color color);
};

}  // namespace dravel::platform
