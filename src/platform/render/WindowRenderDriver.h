// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Picks SDL's renderer for the game window. A graphics card's GL renderer
// draws fastest. Without one, GL runs on a software rasteriser (llvmpipe under
// Xvfb or in a virtual machine) that takes about 90 MB more, starts a thread a
// core and draws a frame slower than SDL's own software renderer: then the
// window gets the software renderer, drawing straight into the window's
// surface rather than through a GL texture. A driver named in
// SDL_RENDER_DRIVER is taken as it stands.

#include <filesystem>
#include <string_view>

#include "platform/render/SdlDeleter.h"

namespace dravel::platform {

class WindowRenderDriver {
  public:
    // Where the kernel lists graphics devices.
    static constexpr const char* kDeviceFolder = "/dev/dri";

    // A renderer for `window`; nullptr when SDL has none for it.
    static SdlRendererPtr Create(SDL_Window* window,
                                 const std::filesystem::path& devices = kDeviceFolder);

    // Whether `devices` lists a graphics card or render node ("card0", "renderD128").
    static bool HasGraphicsDevice(const std::filesystem::path& devices);
    // Whether a GL_RENDERER string names a rasteriser that runs on the processor.
    static bool IsSoftwareRasteriser(std::string_view glRenderer);

  private:
    static SdlRendererPtr Software(SDL_Window* window);
    // The accelerated renderer, unless its GL runs on the processor.
    static SdlRendererPtr OnGraphicsCard(SDL_Window* window);
};

}  // namespace dravel::platform
