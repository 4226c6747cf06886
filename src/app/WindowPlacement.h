// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The window's place between runs: its position and size while windowed
// (points), and whether it was full screen, in the preference store under
// "Window.X", "Window.Y", "Window.Width", "Window.Height" and
// "Window.FullScreen". A stored place that no longer meets any display (a
// monitor unplugged) or has no size is not used.

#include <SDL.h>

#include <optional>
#include <span>

#include "platform/io/PreferenceStore.h"

namespace dravel::app {

struct WindowPlacement {
    SDL_Rect bounds{0, 0, 0, 0};
    bool fullScreen = false;

    static std::optional<WindowPlacement> Load(const platform::PreferenceStore& prefs);
    void Save(platform::PreferenceStore& prefs) const;
    // True when a good part of the window (a quarter of its smaller side
    // each way) lies on one of `displays`.
    bool Meets(std::span<const SDL_Rect> displays) const;

    bool operator==(const WindowPlacement& other) const {
        return SDL_RectEquals(&bounds, &other.bounds) == SDL_TRUE && fullScreen == other.fullScreen;
    }
};

}  // namespace dravel::app
