// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/io/Log.h"

namespace dravel::platform {
namespace {

// Checks that Engine::OpenURL logs the address when no handler is set, and that a handler given to
// SetUrlHandler receives the string unchanged. The handler's list holds just the second address,
// because the first was opened before it was set.
TEST(Engine, OpenURLIsLoggedAndGoesToTheHandlerWhenOneIsPluggedIn) {
    Engine engine;
    LogCapture log;
    engine.OpenURL("market://details?id=example");
    EXPECT_TRUE(log.Has("Open URL market://details?id=example"));

    std::vector<std::string> opened;
    engine.SetUrlHandler([&](const std::string& url) { opened.push_back(url); });
    engine.OpenURL("mailto:dev@example.net");
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:dev@example.net"});
}

}  // namespace
}  // namespace dravel::platform
