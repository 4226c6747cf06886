// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The active widgets of a frame in draw order, back to front, each with its
// render rectangle and effective alpha: first the world-space widgets under
// "WorldUI" (projected by the field camera), then the screens under "UI Root".
// Each child of a root is a layer of its own; inside a layer widgets group by
// their nearest Panel (by the panel's depth, then hierarchy order) and draw by
// Depth, then hierarchy order. Drawing and hit-testing share this order.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/CameraView.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiCamera.h"

namespace dravel::platform {

class GameObject;
class Widget;

struct PlacedWidget {
    Widget* widget = nullptr;
    RenderRect rect;
    float alpha = 1.0f;
    // Sort keys, most significant first.
    int root = 0;
    int layer = 0;
    int groupDepth = 0;
    int groupOrder = 0;
    int depth = 0;
    int order = 0;
};

class WidgetList {
  public:
    // Gathers the widgets under the two roots (either may be null).
    void Collect(GameObject* worldUi, GameObject* uiRoot, const CameraView& field,
                 const UiCamera& ui, float screenHeight);
    const std::vector<PlacedWidget>& Items() const { return items_; }
    // The top-most raycast target containing the render point, if any.
    const PlacedWidget* HitTest(glm::vec2 renderPoint) const;

  private:
    struct Context {
        int root = 0;
        int layer = 0;
        int groupDepth = 0;
        int groupOrder = 0;
        float alpha = 1.0f;
        bool worldSpace = false;
    };

    void Visit(GameObject& object, Context context, bool isRoot);
    RenderRect Place(const GameObject& object, const Widget& widget, bool worldSpace) const;

    std::vector<PlacedWidget> items_;
    const CameraView* field_ = nullptr;
    const UiCamera* ui_ = nullptr;
    float screenHeight_ = 0.0f;
    int order_ = 0;
};

}  // namespace dravel::platform
