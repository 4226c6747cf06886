// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace dravel::platform::testing {

// A fresh engine per test, stepped with the fixed headless delta.
class EngineTest : public ::testing::Test {
  protected:
    // Declared before the engine so behaviours can still write to it while
    // the engine tears the scene down.
    std::vector<std::string> log;
    Engine engine{7};
    World& world() { return engine.GetWorld(); }
    GameObject& Make(std::string name, GameObject* parent = nullptr) {
        return world().CreateObject(std::move(name), parent);
    }
};

}  // namespace dravel::platform::testing
