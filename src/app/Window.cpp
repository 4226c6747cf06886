// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "app/Window.h"

#include <algorithm>
#include <vector>

#include "platform/io/Log.h"
#include "platform/render/UiCamera.h"

namespace dravel::app {
namespace {

using platform::Log;

// Opens the SDL window, switches it in and out of full screen and keeps the input's idea of the
// picture's place up to date. Open picks the placement and the render size, MakeRenderer attaches
// a renderer, and PumpEvents then moves SDL's events on to the input. The windowed place is shared
// state: Track refreshes it, ToggleFullScreen returns to it and Placement reports it. UpdateView
// has to follow whatever changes the window's size or its renderer, because the input works from
// the last view it was given.
constexpr Uint32 kFullScreen = SDL_WINDOW_FULLSCREEN_DESKTOP;

std::vector<SDL_Rect> DisplayBounds() {
    std::vector<SDL_Rect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        // A display whose bounds cannot be read is left out, so a remembered place lying only
        // there counts as off screen.
        if (SDL_GetDisplayBounds(i, &bounds) == 0) displays.push_back(bounds);
    }
    return displays;
}

// Centred on the first display, as large as fits with a little margin for the frame.
WindowPlacement DefaultPlacement(glm::ivec2 render) {
    // Each step refines the last: a fixed portrait area, then the whole desktop, then the part
    // free of docks and bars. A call that fails leaves the earlier answer standing.
    SDL_Rect usable{0, 0, 1080, 1920};
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) usable = {0, 0, mode.w, mode.h};
    SDL_GetDisplayUsableBounds(0, &usable);
    // On a usable area of 1920 by 1080 the window may take 1824 by 993, whole-number division
    // dropping the rest.
    const glm::ivec2 size = Window::FitWindow(render, {usable.w * 95 / 100, usable.h * 92 / 100});
    return {{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
             size.x, size.y},
            false};
}

}  // namespace

// Takes the tighter of the two ratios so that both sides fit and the aspect holds. A render of 520
// by 1000 in 1040 by 500 has ratios 2 and 0.5, and gives 260 by 500. Both sides of `render` must
// be above zero.
glm::ivec2 Window::FitWindow(glm::ivec2 render, glm::ivec2 usable) {
    const double scale = std::min(static_cast<double>(usable.x) / render.x,
                                  static_cast<double>(usable.y) / render.y);
    // The floor wins over fitting: in a very small usable area the result stays at a quarter of
    // the render and is larger than the area.
    const double fitted = std::max(scale, 0.25);
    return {static_cast<int>(render.x * fitted), static_cast<int>(render.y * fitted)};
}

bool Window::IsFullScreenToggle(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
    return code == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT) != 0);
}

std::unique_ptr<Window> Window::Open(const std::string& title,
                                     const std::optional<WindowPlacement>& remembered) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window: video failed to start: ") + SDL_GetError());
        return nullptr;
    }
    SDL_DisplayMode mode{};
    SDL_GetDesktopDisplayMode(0, &mode);
    const glm::ivec2 render = platform::UiCamera::RenderSizeFor({mode.w, mode.h});
    const std::vector<SDL_Rect> displays = DisplayBounds();
    // The displays are read afresh at each start, so a place saved on a monitor that is gone gives
    // way to the default one.
    const WindowPlacement place =
        remembered && remembered->Meets(displays) ? *remembered : DefaultPlacement(render);
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (place.fullScreen ? kFullScreen : 0u);
    platform::WindowPtr window(SDL_CreateWindow(title.c_str(), place.bounds.x, place.bounds.y,
                                                place.bounds.w, place.bounds.h, flags));
    if (!window) {
        Log::Error(std::string("Window: failed to open: ") + SDL_GetError());
        // SDL counts subsystem starts. No Window exists yet whose destructor would balance this
        // one, so it is undone here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The smallest window still shows the render at a quarter of its size.
    SDL_SetWindowMinimumSize(window.get(), render.x / 4, render.y / 4);
    SDL_DisableScreenSaver();
    SDL_StartTextInput();
    auto opened = std::make_unique<Window>(std::move(window), render);
    if (place.fullScreen) {
        // The windowed place to come back to is the remembered one.
        opened->windowed_ = place.bounds;
    }
    return opened;
}

Window::Window(platform::WindowPtr window, glm::ivec2 renderSize)
    : window_(std::move(window)), renderSize_(renderSize), input_(renderSize) {
    // Reads back what the window really got, since a centred request holds only SDL's marker
    // values, not coordinates. For a window opened full screen, Open replaces this with the
    // remembered bounds.
    SDL_GetWindowPosition(window_.get(), &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_.get(), &windowed_.w, &windowed_.h);
}

Window::~Window() {
    SDL_StopTextInput();
    // Members are destroyed only after this body ends, so the window is released by hand while SDL
    // video is still running.
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<platform::SdlRenderer> Window::MakeRenderer(const std::filesystem::path& pictures) {
    auto renderer = platform::SdlRenderer::CreateForWindow(window_.get(), renderSize_, pictures);
    // Only now does the window have a renderer whose output size in pixels can be asked for.
    UpdateView();
    return renderer;
}

bool Window::IsFullScreen() const { return (SDL_GetWindowFlags(window_.get()) & kFullScreen) != 0; }

void Window::ToggleFullScreen() {
    // Read before the switch, because the flags change with it and the branch below needs the old
    // state.
    const bool leaving = IsFullScreen();
    if (SDL_SetWindowFullscreen(window_.get(), leaving ? 0 : kFullScreen) != 0) {
        Log::Warn(std::string("Window: full screen failed: ") + SDL_GetError());
    } else if (leaving) {
        // Back to the windowed place; a window opened full screen has no other.
        SDL_SetWindowSize(window_.get(), windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_.get(), windowed_.x, windowed_.y);
    }
    // Refreshes the view at once, without waiting for a size event to come through the queue.
    UpdateView();
}

WindowPlacement Window::Placement() const { return {windowed_, IsFullScreen()}; }

void Window::Track() {
    const Uint32 flags = SDL_GetWindowFlags(window_.get());
    // The desktop full-screen flag contains the plain full-screen bit, so this one mask catches it
    // too.
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) {
        return;
    }
    SDL_GetWindowPosition(window_.get(), &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_.get(), &windowed_.w, &windowed_.h);
}

void Window::UpdateView() {
    glm::ivec2 points{0, 0};
    SDL_GetWindowSize(window_.get(), &points.x, &points.y);
    // Window sizes are in points, renderer output in pixels. On a dense display a window of 520 by
    // 1000 points may have 1040 by 2000 pixels, and the letterbox needs both. Without a renderer
    // the two are taken as equal.
    glm::ivec2 output = points;
    if (SDL_Renderer* renderer = SDL_GetRenderer(window_.get())) {
        SDL_GetRendererOutputSize(renderer, &output.x, &output.y);
    }
    input_.SetView(platform::Letterbox(renderSize_, output, points), points);
}

void Window::PumpEvents(platform::Engine& engine) {
    input_.DropCommittedComposition(engine);
    Track();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_KEYDOWN && IsFullScreenToggle(event.key)) {
            // A held key sends repeated key-downs. Only the first toggles, and the repeats are
            // swallowed, or full screen would flicker on and off.
            if (event.key.repeat == 0) ToggleFullScreen();
            continue;
        }
        if (event.type == SDL_KEYUP && IsFullScreenToggle(event.key)) continue;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            Track();
            // The event still goes on to the input below, which by then has the new view.
            UpdateView();
        }
        input_.Handle(event, engine);
    }
}

}  // namespace dravel::app
