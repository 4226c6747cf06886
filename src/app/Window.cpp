// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "app/Window.h"

#include <algorithm>

#include "platform/io/Log.h"
#include "platform/render/UiCamera.h"

namespace dravel::app {

using platform::Log;

glm::ivec2 Window::FitWindow(glm::ivec2 render, glm::ivec2 usable) {
    const double scale = std::min(static_cast<double>(usable.x) / render.x,
                                  static_cast<double>(usable.y) / render.y);
    const double fitted = std::max(scale, 0.25);
    return {static_cast<int>(render.x * fitted), static_cast<int>(render.y * fitted)};
}

std::unique_ptr<Window> Window::Open(const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Write(std::string("Window: video failed to start: ") + SDL_GetError());
        return nullptr;
    }
    SDL_DisplayMode mode{};
    SDL_Rect usable{0, 0, 1080, 1920};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) usable = {0, 0, mode.w, mode.h};
    SDL_GetDisplayUsableBounds(0, &usable);
    const glm::ivec2 render = platform::UiCamera::RenderSizeFor({mode.w, mode.h});
    // A little margin for the window's frame.
    const glm::ivec2 size = FitWindow(render, {usable.w * 95 / 100, usable.h * 92 / 100});
    platform::WindowPtr window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                                SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        Log::Write(std::string("Window: failed to open: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_DisableScreenSaver();
    SDL_StartTextInput();
    return std::make_unique<Window>(std::move(window), render);
}

Window::Window(platform::WindowPtr window, glm::ivec2 renderSize)
    : window_(std::move(window)), renderSize_(renderSize), input_(renderSize) {}

Window::~Window() {
    SDL_StopTextInput();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<platform::SdlRenderer> Window::MakeRenderer(const std::filesystem::path& pictures) {
    return platform::SdlRenderer::CreateForWindow(window_.get(), renderSize_, pictures);
}

void Window::PumpEvents(platform::Engine& engine) {
    input_.DropCommittedComposition(engine);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) input_.Handle(event, engine);
}

}  // namespace dravel::app
