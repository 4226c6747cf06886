// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/ui/Grid.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace dravel::platform {

// Places the active children at a fixed pitch and remembers how many it placed. LateUpdate counts
// them again and lays out afresh only when the number differs. The count and the placing loop must
// skip the same children, or the rows and centring would not fit the cells filled.
size_t Grid::ActiveChildren() const {
    size_t count = 0;
    const World& world = gameObject().GetWorld();
    for (const ObjectId id : gameObject().ChildIds()) {
        const GameObject* child = world.Find(id);
        count += child != nullptr && child->ActiveSelf() && !child->IsDestroying();
    }
    return count;
}

void Grid::Reposition() {
    const size_t count = ActiveChildren();
    laidOut_ = count;
    if (count == 0) return;
    // The return on an empty grid keeps this from being 0, which the divisions below need.
    const size_t perRow = columns_ > 0 ? static_cast<size_t>(columns_) : count;
    // Rounds up: 7 children at 3 to a row give (7 + 2) / 3 = 3 rows.
    const size_t rows = (count + perRow - 1) / perRow;
    const size_t cols = std::min(count, perRow);
    glm::vec2 origin{0.0f};
    if (centered_) {
        // Positions are cell centres, so 3 columns of 100 span 200 and start at x = -100; y starts
        // at the top and falls.
        origin = {-cellSize_.x * static_cast<float>(cols - 1) * 0.5f,
                  cellSize_.y * static_cast<float>(rows - 1) * 0.5f};
    }
    size_t index = 0;
    const World& world = gameObject().GetWorld();
    for (const ObjectId id : gameObject().ChildIds()) {
        GameObject* child = world.Find(id);
        if (child == nullptr || !child->ActiveSelf() || child->IsDestroying()) continue;
        const float x = origin.x + cellSize_.x * static_cast<float>(index % perRow);
        const float y = origin.y - cellSize_.y * static_cast<float>(index / perRow);
        Transform& t = child->GetTransform();
        t.SetLocalPosition({x, y, t.LocalPosition().z});
        ++index;
    }
}

void Grid::LateUpdate() {
    if (ActiveChildren() != laidOut_) Reposition();
}

}  // namespace dravel::platform
