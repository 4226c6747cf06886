// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/render/WindowRenderDriver.h"

#include <array>
#include <cstdlib>
#include <string>
#include <system_error>

namespace dravel::platform {
namespace {

// Chooses between SDL's accelerated and software renderers for a window. With no render driver
// hint set, Create tries the accelerated one where a graphics device is listed and software GL is
// not forced, and keeps it only if its GL names no known software rasteriser; SDL's software
// renderer comes next. With a hint set, or when both attempts fail, Create asks SDL for an
// accelerated renderer and then a software one, without these checks.
constexpr unsigned kGlRenderer = 0x1F01;

// GL_RENDERER of the current GL context; empty without one.
std::string CurrentGlRenderer() {
    using GetString = const unsigned char* (*)(unsigned);
    if (SDL_GL_GetCurrentContext() == nullptr) return {};
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

bool SoftwareGlForced() {
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // Unset, empty and "0" leave GL unforced; other values, "1" or "false" alike, count as forced.
    return forced != nullptr && *forced != '\0' && std::string_view(forced) != "0";
}

}  // namespace

SdlRendererPtr WindowRenderDriver::Create(SDL_Window* window,
                                          const std::filesystem::path& devices) {
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr) {
        const bool card = HasGraphicsDevice(devices) && !SoftwareGlForced();
        if (SdlRendererPtr chosen = card ? OnGraphicsCard(window) : nullptr) return chosen;
        if (SdlRendererPtr chosen = Software(window)) return chosen;
    }
    SdlRendererPtr renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    return renderer;
}

bool WindowRenderDriver::HasGraphicsDevice(const std::filesystem::path& devices) {
    // With the error code, a folder that is missing or cannot be opened gives an empty walk, and
    // so false, instead of an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(devices, error)) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 tests the prefix only: "card0" matches, "by-path" does not.
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return false;
}

bool WindowRenderDriver::IsSoftwareRasteriser(std::string_view glRenderer) {
    constexpr std::array<std::string_view, 4> kSoftware{"llvmpipe", "softpipe",
                                                        "Software Rasterizer", "swrast"};
    for (const std::string_view name : kSoftware) {
        if (glRenderer.find(name) != std::string_view::npos) return true;
    }
    return false;
}

SdlRendererPtr WindowRenderDriver::Software(SDL_Window* window) {
    // Otherwise SDL backs the window's surface with a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SdlRendererPtr renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    // A video driver without a surface of its own needs the texture.
    if (!renderer) SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    return renderer;
}

SdlRendererPtr WindowRenderDriver::OnGraphicsCard(SDL_Window* window) {
    SdlRendererPtr renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
    // The name can be read only once the renderer exists. Without a current GL context it is
    // empty, matches no rasteriser, and the renderer is kept. A rejected one is released here,
    // before Software asks for another on the same window.
    if (renderer && IsSoftwareRasteriser(CurrentGlRenderer())) renderer.reset();
    return renderer;
}

}  // namespace dravel::platform
