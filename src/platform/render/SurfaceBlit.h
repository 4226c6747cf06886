// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Copies part of one 32-bit ARGB surface into another, written straight into
// the target: stretched by nearest pixel, tinted and blended as SDL's
// software renderer does it (each channel times the tint / 255, the colour
// premultiplied by its alpha, the target kept at 255 - alpha, all rounded
// down; sampled from half a step in, in 16.16 fixed point), at a fraction of
// its cost: eight pixels at a time in vector lanes, and no scratch surfaces
// for mirrored or partly hidden copies. Only the part inside the target's
// clip rectangle is written.

#include <SDL.h>

namespace dravel::platform {

class SurfaceBlit {
  public:
    // `from` of `source` drawn over `to` of `target` (SDL_PIXELFORMAT_ARGB8888
    // both), times `tint`; mirrored left to right when `flipX`; blended by
    // alpha, or copied as it is when `blend` is false.
    static void Copy(const SDL_Surface& source, const SDL_Rect& from, SDL_Surface& target,
                     const SDL_Rect& to, SDL_Color tint, bool blend, bool flipX);
};

}  // namespace dravel::platform
