// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/ClearOfHud.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace dravel::field {
namespace {

// Slot i of the references belongs to path i. A path that leads nowhere, or to an object without a
// widget, leaves an empty reference, which CoversOf skips.
template <class Refs, class Paths>
void FindAll(platform::World& world, const Paths& paths, Refs& refs) {
    for (size_t i = 0; i < paths.size(); ++i) {
        const platform::GameObject* found = world.FindPath(paths[i]);
        refs[i] = found != nullptr ? found->GetComponent<platform::Widget>() : nullptr;
    }
}

// Where `part` (the sign or an object below it) stands in the sign's own
// frame, from the local transforms in between alone.
glm::vec3 PointInSign(const platform::GameObject& sign, const platform::GameObject& part) {
    // The sign is the origin of its own frame. Its local position would be measured from its
    // parent instead.
    if (&part == &sign) return glm::vec3(0.0f);
    glm::vec3 point = part.GetTransform().LocalPosition();
    for (const platform::GameObject* o = part.Parent(); o != nullptr && o != &sign;
         o = o->Parent()) {
        // Each step carries the point one parent up, and the walk stops before the sign's own
        // transform is applied. A part at (1, 0, 0) under a node at (0, 2, 0) with scale 2 ends at
        // (2, 2, 0).
        point = glm::vec3(o->GetTransform().LocalMatrix() * glm::vec4(point, 1.0f));
    }
    return point;
}

}  // namespace

// Register in one direction only, from the later sign to the earlier ones; two signs registered
// with each other would each dodge the other's place. The first one registered also lends its
// screen data.
void ClearOfHud::KeepClearOf(ClearOfHud& earlier) { earlier_.emplace_back(&earlier); }

void ClearOfHud::Start() {
    platform::World& world = gameObject().GetWorld();
    FindAll(world, kTopPanels, panels_);
    FindAll(world, kColumn, column_);
}

glm::vec2 ClearOfHud::HalfSize(const platform::Widget& widget) {
    // A mirrored widget has a negative scale, which would swap the corners of its box without the
    // absolute value.
    const glm::vec3 scale = glm::abs(widget.transform().LossyScale());
    return widget.Size() * glm::vec2(scale.x, scale.y) * 0.5f;
}

ClearOfHud::Box ClearOfHud::UiBox(const platform::Widget& widget) {
    const glm::vec2 half = HalfSize(widget);
    const glm::vec2 centre(widget.transform().Position());
    return {centre - half, centre + half};
}

template <size_t N>
ClearOfHud::Covers<N> ClearOfHud::CoversOf(const Widgets<N>& widgets) {
    Covers<N> covers;
    for (size_t i = 0; i < N; ++i) {
        const platform::Widget* widget = widgets[i].Get();
        // A hidden panel or button leaves its slot empty, so signs may use the room it would
        // cover.
        if (widget != nullptr && widget->IsActiveAndEnabled()) covers[i] = UiBox(*widget);
    }
    return covers;
}

const std::vector<platform::ComponentRef<platform::Widget>>& ClearOfHud::SignWidgets() const {
    const uint64_t lineage = gameObject().GetWorld().LineageVersion();
    // The widgets are collected again only when the world's lineage version changes. Inactive ones
    // are included, so users of the list have to check for activity themselves.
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

// The box is worked out as if the sign stood at its anchor, not where the last frame moved it.
// Otherwise a sign already moved clear would find nothing in its way and jump back.
ClearOfHud::Box ClearOfHud::BoxAtAnchor(const platform::CameraView& view,
                                        const platform::UiCamera& ui) const {
    // The sign's turn and scale in the world; where it stands leaves them alone.
    const glm::mat3 turn(transform().LocalToWorld());
    // The corners start inside out, so the first active widget sets both of them.
    Box box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const auto& ref : SignWidgets()) {
        // What a search of the active objects alone finds, in its order.
        const platform::Widget* widget = ref.Get();
        if (widget == nullptr || !widget->gameObject().ActiveInHierarchy()) continue;
        const glm::vec3 world = anchor_ + turn * PointInSign(gameObject(), widget->gameObject());
        const glm::vec2 at(ui.ScreenToWorldPoint(view.WorldToScreenPoint(world)));
        const glm::vec2 half = HalfSize(*widget);
        box.min = glm::min(box.min, at - half);
        box.max = glm::max(box.max, at + half);
    }
    return box;
}

const ClearOfHud::Screen* ClearOfHud::ScreenThisFrame() {
    const uint64_t frame = engine().GetClock().FrameCount();
    if (!earlier_.empty()) {
        const ClearOfHud* first = earlier_.front().Get();
        // The frame number guards against old data: if the first sign has not built its screen in
        // this frame, this one builds its own.
        if (first != nullptr && first->screen_ && first->screen_->frame == frame)
            return &*first->screen_;
    }
    const platform::Camera* camera = platform::Camera::Main(gameObject().GetWorld());
    if (camera == nullptr) {
        screen_.reset();
        return nullptr;
    }
    screen_ = Screen{frame, camera->View(), platform::UiCamera::From(engine().GetInput()),
                     CoversOf(panels_), CoversOf(column_)};
    return &*screen_;
}

bool ClearOfHud::ShowsBy(glm::vec2 foot, const Box& panel) {
    // A foot above the panel does not count as showing: only below it or past its left or right
    // edge is the spot visible.
    return foot.y < panel.min.y || foot.x < panel.min.x || foot.x > panel.max.x;
}

bool ClearOfHud::FootHidden(glm::vec2 foot, const Screen& screen) {
    if (std::abs(foot.x) > screen.ui.DesignSize().x / 2.0f) return true;  // past a side
    return std::any_of(
        screen.panels.begin(), screen.panels.end(),
        [&](const std::optional<Box>& cover) { return cover && !ShowsBy(foot, *cover); });
}

// Returns the shift in UI units for a box standing at the anchor. Panels and earlier signs push it
// down, buttons push it left, and the screen's sides push it either way.
glm::vec2 ClearOfHud::Clearance(Box box, glm::vec2 foot, const Screen& screen) const {
    const platform::UiCamera& ui = screen.ui;
    // What it names is hidden: the sign leaves the screen upwards, so that no
    // part of it shows beside or above a panel, or beside another portal.
    if (FootHidden(foot, screen)) return {0.0f, ui.DesignSize().y / 2.0f + kGap - box.min.y};
    glm::vec2 move{0.0f};
    // Moving left of a button can bring the sign under a panel, so twice.
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::optional<Box>& cover : screen.panels) {
            // A box top at 320 under a panel whose lower edge is at 300 needs a move of -20 less
            // the gap. The minimum keeps a larger move already made for another panel.
            if (cover && box.Moved(move).Overlaps(*cover))
                move.y = std::min(move.y, cover->min.y - kGap - box.max.y);
        }
        for (const std::optional<Box>& cover : screen.buttons) {
            if (cover && box.Moved(move).Overlaps(*cover))
                move.x = std::min(move.x, cover->min.x - kGap - box.max.x);
        }
        // Then inside the screen's sides, which no panel reaches past.
        const float side = ui.DesignSize().x / 2.0f - kGap;
        if (box.min.x + move.x < -side) move.x = -side - box.min.x;
        // This side is checked last, so a sign too wide for the screen keeps its right edge inside
        // and runs over on the left.
        if (box.max.x + move.x > side) move.x = side - box.max.x;
        for (const auto& ref : earlier_) {
            const ClearOfHud* earlier = ref.Get();
            // Earlier signs that are hidden or have no place take up no room.
            if (earlier == nullptr || !earlier->placed_ ||
                !earlier->gameObject().ActiveInHierarchy())
                continue;
            const Box& sign = *earlier->placed_;
            if (box.Moved(move).Overlaps(sign))
                move.y = std::min(move.y, sign.min.y - kGap - box.max.y);
        }
    }
    return move;
}

void ClearOfHud::LateUpdate() {
    platform::Transform& place = transform();
    const Screen* screen = ScreenThisFrame();
    if (screen == nullptr) {
        // Without a camera there is no box on the screen, and clearing it keeps later signs from
        // dodging an outdated one.
        placed_.reset();
        place.SetPosition(anchor_);
        return;
    }
    const platform::CameraView& view = screen->view;
    const platform::UiCamera& ui = screen->ui;
    const glm::vec2 foot(ui.ScreenToWorldPoint(view.WorldToScreenPoint(foot_)));
    const Box box = BoxAtAnchor(view, ui);
    const glm::vec2 clearance = Clearance(box, foot, *screen);
    // Later signs read this box in their own LateUpdate, so the earlier ones have to run first for
    // it to be this frame's.
    placed_ = box.Moved(clearance);
    // UI units to world units (world x runs right, z up the screen).
    const glm::vec2 move = clearance * ui.PixelsPerUnit() / view.PixelsPerUnit();
    // The shift is added to the anchor and not to the current position, so it does not build up
    // over frames. A clearance of -50 upwards, at 2 pixels per UI unit and 100 per world unit,
    // moves the sign by -1 in z.
    place.SetPosition(anchor_ + glm::vec3(move.x, 0.0f, move.y));
}

}  // namespace dravel::field
