// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The fills and copies of a frame for a 32-bit ARGB surface, kept until they
// are flushed and then drawn in order, less what later opaque draws hide: a
// draw that they cover entirely is left out, and a fill is cut to what the
// opaque area over most of it leaves uncovered. The surface ends pixel for
// pixel as if every draw had been made at once (SurfaceFill, SurfaceBlit);
// a screen opened over another draws little of the one below.

#include <SDL.h>

#include <vector>

namespace dravel::platform {

class SurfaceDrawList {
  public:
    explicit SurfaceDrawList(SDL_Surface& target) : target_(target) {}

    // SurfaceFill::Fill of `rect`, kept until Flush().
    void Fill(const SDL_Rect& rect, SDL_Color color);
    // SurfaceBlit::Copy into `to`, kept until Flush(); `source` must live until then.
    void Copy(const SDL_Surface& source, const SDL_Rect& from, const SDL_Rect& to, SDL_Color tint,
              bool blend, bool flipX);
    // Draws what is kept and empties the list.
    void Flush();

    size_t Pending() const { return draws_.size(); }

  private:
    struct Draw {
        SDL_Rect covered;           // the target pixels it writes
        bool opaque;                // writes them whatever was there
        const SDL_Surface* source;  // none for a fill
        SDL_Rect from;
        SDL_Rect to;      // the copy's whole target rect, off-target parts too
        SDL_Color color;  // of a fill, or the tint of a copy
        bool blend;
        bool flipX;
    };

    void Keep(const Draw& draw);
    // Fills `visible_`, from the top down, with the draws that show: those
    // that later opaque ones do not hide, fills cut to what shows of them.
    void Cull();
    void Run(const Draw& draw) const;
    bool Hidden(const SDL_Rect& rect) const;
    // The opaque area that covers most of `rect`; nullptr when none meets it.
    const SDL_Rect* MostOf(const SDL_Rect& rect) const;
    void AddOpaque(SDL_Rect rect);
    // The parts of `fill` outside `hole` that nothing hides, onto `visible_`.
    void KeepUncovered(const Draw& fill, const SDL_Rect& hole);

    SDL_Surface& target_;
    std::vector<Draw> draws_;
    std::vector<Draw> visible_;
    // The opaque areas of the draws above the one being culled.
    std::vector<SDL_Rect> opaque_;
};

}  // namespace dravel::platform
