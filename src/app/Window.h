// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The game's window: a portrait render, 520 render pixels wide with the height
// from a portrait display's aspect, letterboxed into a window of any size. It
// opens where the last run left it (WindowPlacement), otherwise scaled to fit
// the desktop; F11 and Alt+Enter toggle full screen. It keeps the screen awake
// and feeds its events to the engine.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/SdlInput.h"
#include "app/WindowPlacement.h"
#include "platform/render/SdlDeleter.h"
#include "platform/render/SdlRenderer.h"

namespace dravel::app {

class Window {
  public:
    // Starts SDL video and opens the window, at `remembered` when it still
    // meets a display; nullptr (logged) when it cannot.
    static std::unique_ptr<Window> Open(const std::string& title,
                                        const std::optional<WindowPlacement>& remembered = {});
    Window(platform::WindowPtr window, glm::ivec2 renderSize);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 RenderSize() const { return renderSize_; }
    // A renderer drawing into this window.
    std::unique_ptr<platform::SdlRenderer> MakeRenderer(const std::filesystem::path& pictures);
    // Hands every pending event to the engine; F11 and Alt+Enter are the window's.
    void PumpEvents(platform::Engine& engine);

    bool IsFullScreen() const;
    void ToggleFullScreen();
    // Where to open next time: the last windowed place, and full screen or not.
    WindowPlacement Placement() const;
    SDL_Window* Handle() const { return window_.get(); }

    // The window size that shows `render` as large as fits in `usable`.
    static glm::ivec2 FitWindow(glm::ivec2 render, glm::ivec2 usable);
    // Whether a key event is one of the window's own (F11, Alt+Enter).
    static bool IsFullScreenToggle(const SDL_KeyboardEvent& key);

  private:
    // Keeps the windowed place up to date (each pump and resize); full screen,
    // maximised and minimised places are not kept.
    void Track();
    // Tells the input where the render sits in the window now.
    void UpdateView();

    platform::WindowPtr window_;
    glm::ivec2 renderSize_;
    SdlInput input_;
    SDL_Rect windowed_{0, 0, 0, 0};
};

}  // namespace dravel::app
