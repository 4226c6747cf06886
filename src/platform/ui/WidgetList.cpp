// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/ui/WidgetList.h"

#include <algorithm>
#include <tuple>

#include "platform/scene/GameObject.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Widget.h"
#include "platform/scene/World.h"

namespace dravel::platform {
namespace {

// Flattens the two widget trees into one list sorted back to front. Collect stores the cameras and
// screen height that Place reads, then walks each active root with Visit, which hands its Context
// down by value so that a panel's alpha and group reach its descendants but not its siblings.
// HitTest reads the finished list from the end, so it answers for the last Collect.
auto SortKey(const PlacedWidget& p) {
    return std::tie(p.root, p.layer, p.groupDepth, p.groupOrder, p.depth, p.order);
}

}  // namespace

void WidgetList::Collect(GameObject* worldUi, GameObject* uiRoot, const CameraView& field,
                         const UiCamera& ui, float screenHeight) {
    items_.clear();
    field_ = &field;
    ui_ = &ui;
    screenHeight_ = screenHeight;
    order_ = 0;
    int rootIndex = 0;
    for (GameObject* root : {worldUi, uiRoot}) {
        const bool worldSpace = root == worldUi;
        if (root != nullptr && root->ActiveInHierarchy()) {
            Context context{rootIndex, 0, 0, order_, 1.0f, worldSpace};
            Visit(*root, context, true);
        }
        // Counts a null or inactive root too, so widgets under `uiRoot` carry root 1 in either
        // case.
        ++rootIndex;
    }
    // std::sort may swap equal elements, but `order` differs for each visited object, so no two
    // keys tie.
    std::sort(items_.begin(), items_.end(),
              [](const PlacedWidget& a, const PlacedWidget& b) { return SortKey(a) < SortKey(b); });
}

void WidgetList::Visit(GameObject& object, Context context, bool isRoot) {
    const int order = order_++;
    if (const Panel* panel = object.GetComponent<Panel>(); panel && panel->Enabled()) {
        // Alpha multiplies through nested panels while the group is replaced: 0.5 inside 0.5 gives
        // 0.25, grouped under the inner panel alone.
        context.alpha *= panel->Alpha();
        context.groupDepth = panel->Depth();
        context.groupOrder = order;
    }
    if (Widget* widget = object.GetComponent<Widget>(); widget && widget->Enabled()) {
        PlacedWidget placed;
        placed.widget = widget;
        placed.rect = Place(object, *widget, context.worldSpace);
        placed.alpha = context.alpha * widget->Alpha();
        placed.root = context.root;
        placed.layer = context.layer;
        placed.groupDepth = context.groupDepth;
        placed.groupOrder = context.groupOrder;
        placed.depth = widget->Depth();
        placed.order = order;
        items_.push_back(placed);
    }
    World& world = object.GetWorld();
    // Counts only visited children. The first gets 1, so a widget on the root itself, at 0, draws
    // beneath them.
    int layer = 0;
    for (const ObjectId id : object.ChildIds()) {
        GameObject* child = world.Find(id);
        if (child == nullptr || !child->ActiveSelf() || child->IsDestroying()) continue;
        Context childContext = context;
        // The root's children are the layers (screens).
        if (isRoot) childContext.layer = ++layer;
        Visit(*child, childContext, false);
    }
}

RenderRect WidgetList::Place(const GameObject& object, const Widget& widget,
                             bool worldSpace) const {
    const Transform& t = object.GetTransform();
    const glm::vec3 position = t.Position();
    // A mirrored object has a negative scale; its rectangle still needs a positive size.
    const glm::vec3 scale = glm::abs(t.LossyScale());
    const glm::vec2 size = widget.Size() * glm::vec2(scale.x, scale.y) * ui_->PixelsPerUnit();
    const glm::vec3 screen =
        worldSpace ? field_->WorldToScreenPoint(position) : ui_->WorldToScreenPoint(position);
    return ToRenderRect({screen.x, screen.y}, size, screenHeight_);
}

const PlacedWidget* WidgetList::HitTest(glm::vec2 renderPoint) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        // Alpha plays no part, so an invisible widget can be hit. The pointer leads into items_
        // and holds until the next Collect.
        if (it->widget->RaycastTarget() && it->rect.Contains(renderPoint)) return &*it;
    }
    return nullptr;
}

}  // namespace dravel::platform
