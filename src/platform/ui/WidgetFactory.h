// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Makes the common widgets of a screen as children of an object, at a local
// position in UI units: an empty child, a picture, a label.

#include <glm/glm.hpp>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace dravel::platform {

class WidgetFactory {
  public:
    static GameObject& Child(GameObject& parent, std::string name, glm::vec2 position = {});
    // Panel and button pictures stretch their middle and keep their corners.
    static Sprite& AddSprite(GameObject& parent, std::string name, std::string picture,
                             glm::vec2 position, glm::vec2 size, int depth, glm::vec4 color);
    static Label& AddLabel(GameObject& parent, std::string name, std::string text,
                           glm::vec2 position, glm::vec2 size, int fontSize, int depth,
                           glm::vec4 color);
};

}  // namespace dravel::platform
