// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Keeps a world-space sign (its object's widgets and its children's) out from
// under the field's screen: below the top panels (the price board, the
// ranking) and left of the round menu buttons. Each late frame the sign is
// placed once: at its anchor, or, when it would show under one of them there
// while the lowest point of what it names (`foot`) still shows below the top
// panels, just clear of them, so it stays readable as long as what it names
// shows. A sign past a side of the screen moves in, and a sign that would
// cover one of the signs it is told to keep clear of (placed before it in a
// frame) moves down below it. Once the foot is hidden under a top panel or
// past a side of the screen, the sign is hidden too: it moves up off the
// screen.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/render/CameraView.h"
#include "platform/render/UiCamera.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/Widget.h"

namespace dravel::field {

class ClearOfHud : public platform::Component {
  public:
    // What a sign moves down from, and what it moves left of.
    static constexpr std::array<const char*, 2> kTopPanels{"UI Root/CoinPriceBoard/Back",
                                                           "UI Root/LeaderBoardUI/Back"};
    static constexpr std::array<const char*, 4> kColumn{"UI Root/MenuBtn", "UI Root/ExchangeBtn",
                                                        "UI Root/ShopBtn", "UI Root/BoardBtn"};
    // UI units kept between a moved sign and what it moved from.
    static constexpr float kGap = 4.0f;

    ClearOfHud(glm::vec3 anchor, glm::vec3 foot) : anchor_(anchor), foot_(foot) {}

    // A sign whose place this one must not cover; it is placed before this one.
    void KeepClearOf(ClearOfHud& earlier);

    void Start() override;
    void LateUpdate() override;

  private:
    struct Box {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        bool Overlaps(const Box& o) const {
            return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
        }
        Box Moved(glm::vec2 by) const { return {min + by, max + by}; }
    };
    template <size_t N>
    using Widgets = std::array<platform::ComponentRef<platform::Widget>, N>;
    // The boxes of those of the widgets that are active, in UI units.
    template <size_t N>
    using Covers = std::array<std::optional<Box>, N>;

    // What the signs of a frame are placed against: the views and the boxes of
    // the active panels and buttons, worked out by the first sign of the
    // frame and read by the signs placed after it.
    struct Screen {
        uint64_t frame;
        platform::CameraView view;
        platform::UiCamera ui;
        Covers<kTopPanels.size()> panels;
        Covers<kColumn.size()> buttons;
    };

    static glm::vec2 HalfSize(const platform::Widget& widget);
    static Box UiBox(const platform::Widget& widget);
    // Whether the foot (a UI point) shows below or beside the panel.
    static bool ShowsBy(glm::vec2 foot, const Box& panel);
    // Whether the foot (a UI point) is past a side of the screen or under one
    // of its top panels.
    static bool FootHidden(glm::vec2 foot, const Screen& screen);
    template <size_t N>
    static Covers<N> CoversOf(const Widgets<N>& widgets);
    // The widgets of the sign's object and those below it, inactive ones
    // included, looked up again only when the world's lineage changed.
    const std::vector<platform::ComponentRef<platform::Widget>>& SignWidgets() const;
    // Where the sign's active widgets show with the sign at its anchor, in UI
    // units, worked out from the transforms below the sign: the sign is not
    // moved to look.
    Box BoxAtAnchor(const platform::CameraView& view, const platform::UiCamera& ui) const;
    // This frame's screen, the first earlier sign's when it has one; none
    // without a camera.
    const Screen* ScreenThisFrame();
    // How far (UI units) the box must move to clear the buttons, the panels
    // and the earlier signs, and to stay inside the screen's sides; or to leave
    // the screen when a panel hides the foot (a UI point).
    glm::vec2 Clearance(Box box, glm::vec2 foot, const Screen& screen) const;

    glm::vec3 anchor_;
    glm::vec3 foot_;
    Widgets<kTopPanels.size()> panels_;
    Widgets<kColumn.size()> column_;
    std::vector<platform::ComponentRef<ClearOfHud>> earlier_;
    // Where the sign's widgets show since its last placement, in UI units;
    // none before the first or without a camera.
    std::optional<Box> placed_;
    std::optional<Screen> screen_;  // as of its frame, when this sign worked it out
    mutable std::vector<platform::ComponentRef<platform::Widget>> widgets_;
    mutable uint64_t widgetsAt_ = 0;  // the lineage version they were looked up at
};

}  // namespace dravel::field
