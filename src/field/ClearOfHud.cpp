// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/ClearOfHud.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace dravel::field {
namespace {

template <class Refs, class Paths>
void FindAll(platform::World& world, const Paths& paths, Refs& refs) {
    for (size_t i = 0; i < paths.size(); ++i) {
        const platform::GameObject* found = world.FindPath(paths[i]);
        refs[i] = found != nullptr ? found->GetComponent<platform::Widget>() : nullptr;
    }
}

}  // namespace

void ClearOfHud::KeepClearOf(ClearOfHud& earlier) { earlier_.emplace_back(&earlier); }

void ClearOfHud::Start() {
    platform::World& world = gameObject().GetWorld();
    FindAll(world, kTopPanels, panels_);
    FindAll(world, kColumn, column_);
}

ClearOfHud::Box ClearOfHud::UiBox(const platform::Widget& widget) {
    const glm::vec3 scale = glm::abs(widget.transform().LossyScale());
    const glm::vec2 half = widget.Size() * glm::vec2(scale.x, scale.y) * 0.5f;
    const glm::vec2 centre(widget.transform().Position());
    return {centre - half, centre + half};
}

const std::vector<platform::ComponentRef<platform::Widget>>& ClearOfHud::Widgets() const {
    const uint64_t lineage = gameObject().GetWorld().LineageVersion();
    if (widgetsAt_ != lineage) {
        widgets_.clear();
        for (platform::Widget* widget :
             gameObject().GetComponentsInChildren<platform::Widget>(true)) {
            widgets_.emplace_back(widget);
        }
        widgetsAt_ = lineage;
    }
    return widgets_;
}

ClearOfHud::Box ClearOfHud::SignBox(const platform::CameraView& view,
                                    const platform::UiCamera& ui) const {
    Box box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const auto& ref : Widgets()) {
        // What a search of the active objects alone finds, in its order.
        const platform::Widget* widget = ref.Get();
        if (widget == nullptr || !widget->gameObject().ActiveInHierarchy()) continue;
        const glm::vec2 at(
            ui.ScreenToWorldPoint(view.WorldToScreenPoint(widget->transform().Position())));
        const Box own = UiBox(*widget);
        const glm::vec2 centre = (own.min + own.max) * 0.5f;
        box.min = glm::min(box.min, own.min - centre + at);
        box.max = glm::max(box.max, own.max - centre + at);
    }
    return box;
}

glm::vec2 ClearOfHud::Clearance(Box box, glm::vec2 foot, const std::vector<Box>& signs,
                                const platform::UiCamera& ui) const {
    glm::vec2 move{0.0f};
    // Moving left of a button can bring the sign under a panel, so twice.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& ref : panels_) {
            const platform::Widget* panel = ref.Get();
            if (panel == nullptr || !panel->IsActiveAndEnabled()) continue;
            const Box cover = UiBox(*panel);
            const bool footShows =
                foot.y < cover.min.y || foot.x < cover.min.x || foot.x > cover.max.x;
            if (footShows && box.Moved(move).Overlaps(cover))
                move.y = std::min(move.y, cover.min.y - kGap - box.max.y);
        }
        for (const auto& ref : column_) {
            const platform::Widget* button = ref.Get();
            if (button == nullptr || !button->IsActiveAndEnabled()) continue;
            const Box cover = UiBox(*button);
            if (box.Moved(move).Overlaps(cover))
                move.x = std::min(move.x, cover.min.x - kGap - box.max.x);
        }
        // Then inside the screen's sides, which no panel reaches past.
        const float side = ui.DesignSize().x / 2.0f - kGap;
        if (box.min.x + move.x < -side) move.x = -side - box.min.x;
        if (box.max.x + move.x > side) move.x = side - box.max.x;
        for (const Box& sign : signs) {
            if (box.Moved(move).Overlaps(sign))
                move.y = std::min(move.y, sign.min.y - kGap - box.max.y);
        }
    }
    return move;
}

void ClearOfHud::LateUpdate() {
    platform::Transform& place = transform();
    place.SetPosition(anchor_);
    const platform::Camera* camera = platform::Camera::Main(gameObject().GetWorld());
    if (camera == nullptr) return;
    const platform::CameraView view = camera->View();
    const platform::UiCamera ui = platform::UiCamera::From(engine().GetInput());
    const glm::vec2 foot(ui.ScreenToWorldPoint(view.WorldToScreenPoint(foot_)));
    std::vector<Box> signs;
    for (const auto& ref : earlier_) {
        const ClearOfHud* sign = ref.Get();
        if (sign != nullptr && sign->gameObject().ActiveInHierarchy())
            signs.push_back(sign->SignBox(view, ui));
    }
    // UI units to world units (world x runs right, z up the screen).
    const glm::vec2 move =
        Clearance(SignBox(view, ui), foot, signs, ui) * ui.PixelsPerUnit() / view.PixelsPerUnit();
    place.SetPosition(anchor_ + glm::vec3(move.x, 0.0f, move.y));
}

}  // namespace dravel::field
