// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Scenes built in code, by name. Loading replaces the scene at the end of the
// frame, or after a background load; objects marked to survive scene changes
// move on to the next scene.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace dravel::platform {

class Engine;

// A background load: done once the new scene has replaced the old one.
struct SceneLoad {
    std::string name;
    int framesLeft = 0;
    bool isDone = false;
    float Progress() const { return isDone ? 1.0f : 0.9f; }
};

class Scenes {
  public:
    using Builder = std::function<void(Engine&)>;

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    const Builder* Find(std::string_view name) const;

  private:
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace dravel::platform
