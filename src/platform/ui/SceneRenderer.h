// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Draws the frame after LateUpdate, in this order: the stage background (the
// active child of "BG": "Forest" tiles the picture "BG_Forest"), the world
// sprites (every active Sprite outside "UI Root" and "WorldUI", projected by
// the main camera, upright, further back first, mirrored when their lossy x
// scale is negative), the world-space widgets under "WorldUI", then the
// screens under "UI Root"; whatever an opaque full-screen fill hides is
// skipped. The lists it fills are kept between frames, so a
// steady frame allocates (almost) nothing.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRoots.h"
#include "platform/scene/ObjectId.h"
#include "platform/ui/WidgetList.h"
#include "platform/ui/WidgetPainter.h"

namespace dravel::platform {

class Sprite;

class SceneRenderer : public FrameHook {
  public:
    // Side of one background tile in world units.
    static constexpr float kTileUnits = 8.0f;

    explicit SceneRenderer(Renderer& renderer);

    void OnRender(Engine& engine) override;
    void OnSceneLoaded(Engine&) override { roots_.Invalidate(); }

    // Draws the current state of `engine` (also outside the frame loop).
    void Draw(Engine& engine);
    // Saves the next frame drawn as a PNG.
    void RequestScreenshot(std::filesystem::path file) { screenshot_ = std::move(file); }
    bool ScreenshotPending() const { return screenshot_.has_value(); }

  private:
    struct WorldSprite {
        const Sprite* sprite = nullptr;
        RenderRect rect;
        float z = 0.0f;
        int order = 0;
        bool flipX = false;
    };

    CameraView FieldView() const;
    void DrawBackground(const CameraView& view);
    const std::string* BackgroundPicture();
    void CollectSprites(GameObject& object, const CameraView& view);
    void DrawSprites();

    Renderer& renderer_;
    SceneRoots roots_;
    WidgetList widgets_;
    WidgetPainter painter_;
    std::vector<WorldSprite> sprites_;
    ObjectId backgroundChild_{};
    std::string backgroundPicture_;
    std::optional<std::filesystem::path> screenshot_;
    int order_ = 0;
};

}  // namespace dravel::platform
