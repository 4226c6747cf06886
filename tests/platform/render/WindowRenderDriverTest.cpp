// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>

#include "platform/io/ScratchDir.h"
#include "platform/render/WindowRenderDriver.h"

namespace dravel::platform {
namespace {

// Checks how the render driver is chosen: by the GL renderer's name, by the entries of a device
// directory, and by creating a real window and renderer with an empty directory in place of the
// device one.
TEST(WindowRenderDriver, GlOnTheProcessorIsToldFromGlOnACard) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // The name of a hardware driver can mention LLVM as well, so that word alone must not count as
    // software. An empty name counts as not software.
    for (const Case& c :
         {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
          Case{"Software Rasterizer", true},
          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
          Case{"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false}, Case{"", false}}) {
        EXPECT_EQ(WindowRenderDriver::IsSoftwareRasteriser(c.glRenderer), c.software)
            << c.glRenderer;
    }
}

TEST(WindowRenderDriver, AGraphicsDeviceIsACardOrARenderNode) {
    const test::ScratchDir dir;
    EXPECT_FALSE(WindowRenderDriver::HasGraphicsDevice(dir / "missing"));
    std::filesystem::create_directory(dir / "by-path");
    EXPECT_FALSE(WindowRenderDriver::HasGraphicsDevice(dir.Path()));
    for (const char* node : {"card0", "renderD128"}) {
        // A new directory for each name, so each entry has to be enough alone. Empty plain files
        // will do.
        const test::ScratchDir devices;
        devices.Write(node, "");
        EXPECT_TRUE(WindowRenderDriver::HasGraphicsDevice(devices.Path())) << node;
    }
}

TEST(WindowRenderDriver, WithoutAGraphicsDeviceTheWindowDrawsInSoftwareIntoItsOwnSurface) {
    // Hints are shared by the whole process, so values set earlier could decide the outcome.
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The block ends before SDL_QuitSubSystem, so the renderer and then the window are
        // destroyed while video is still up.
        const WindowPtr window(SDL_CreateWindow("Dravel test", 0, 0, 260, 462, 0));
        ASSERT_NE(window, nullptr) << SDL_GetError();
        const test::ScratchDir noDevices;
        const SdlRendererPtr renderer = WindowRenderDriver::Create(window.get(), noDevices.Path());
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_RendererInfo info{};
        ASSERT_EQ(SDL_GetRendererInfo(renderer.get(), &info), 0);
        EXPECT_EQ(std::string(info.name), "software");
        EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace dravel::platform
