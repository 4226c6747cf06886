// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "app/WindowPlacement.h"

#include <algorithm>

namespace dravel::app {
namespace {

// Writes a window's place to the preference store as five integers and reads it back with checks.
// Load accepts a place only when all four bounds are stored, within range and of positive size;
// whether it is still visible is a separate question, which the caller puts to Meets with the
// current displays.
constexpr const char* kX = "Window.X";
constexpr const char* kY = "Window.Y";
constexpr const char* kWidth = "Window.Width";
constexpr const char* kHeight = "Window.Height";
constexpr const char* kFullScreen = "Window.FullScreen";
// Larger than any display a window could be dragged to.
constexpr std::int64_t kLargest = 1 << 16;

std::optional<int> Stored(const platform::PreferenceStore& prefs, const char* key) {
    if (!prefs.HasKey(key)) return std::nullopt;
    // The fallback of 65537 lies just outside the accepted range, so if it comes back the value is
    // refused like a missing one.
    const std::int64_t value = prefs.GetInt(key, kLargest + 1);
    if (value < -kLargest || value > kLargest) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const platform::PreferenceStore& prefs) {
    const auto x = Stored(prefs, kX);
    const auto y = Stored(prefs, kY);
    const auto w = Stored(prefs, kWidth);
    const auto h = Stored(prefs, kHeight);
    if (!x || !y || !w || !h || *w <= 0 || *h <= 0) return std::nullopt;
    // A missing full-screen entry means windowed and does not reject the place.
    return WindowPlacement{{*x, *y, *w, *h}, prefs.GetInt(kFullScreen, 0) != 0};
}

void WindowPlacement::Save(platform::PreferenceStore& prefs) const {
    prefs.SetInt(kX, bounds.x);
    prefs.SetInt(kY, bounds.y);
    prefs.SetInt(kWidth, bounds.w);
    prefs.SetInt(kHeight, bounds.h);
    prefs.SetInt(kFullScreen, fullScreen ? 1 : 0);
}

bool WindowPlacement::Meets(std::span<const SDL_Rect> displays) const {
    if (bounds.w <= 0 || bounds.h <= 0) return false;
    // A window of 520 by 1000 needs an overlap of at least 130 both across and down. Each display
    // is tested alone, so slivers on two displays do not add up.
    const int margin = std::min(bounds.w, bounds.h) / 4;
    return std::any_of(displays.begin(), displays.end(), [&](const SDL_Rect& display) {
        SDL_Rect overlap{};
        return SDL_IntersectRect(&bounds, &display, &overlap) == SDL_TRUE && overlap.w >= margin &&
               overlap.h >= margin;
    });
}

}  // namespace dravel::app
