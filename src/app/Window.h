// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The game's window: portrait, 520 render pixels wide with the height from a
// portrait display's aspect, scaled to fit the desktop; it keeps the screen
// awake and feeds its events to the engine.

#include <filesystem>
#include <memory>
#include <string>

#include "app/SdlInput.h"
#include "platform/render/SdlDeleter.h"
#include "platform/render/SdlRenderer.h"

namespace dravel::app {

class Window {
  public:
    // Starts SDL video and opens the window; nullptr (logged) when it cannot.
    static std::unique_ptr<Window> Open(const std::string& title);
    Window(platform::WindowPtr window, glm::ivec2 renderSize);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 RenderSize() const { return renderSize_; }
    // A renderer drawing into this window.
    std::unique_ptr<platform::SdlRenderer> MakeRenderer(const std::filesystem::path& pictures);
    // Hands every pending event to the engine.
    void PumpEvents(platform::Engine& engine);

    // The window size that shows `render` as large as fits in `usable`.
    static glm::ivec2 FitWindow(glm::ivec2 render, glm::ivec2 usable);

  private:
    platform::WindowPtr window_;
    glm::ivec2 renderSize_;
    SdlInput input_;
};

}  // namespace dravel::app
