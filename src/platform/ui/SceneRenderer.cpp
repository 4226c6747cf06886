// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/ui/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/render/Camera.h"
#include "platform/render/UiCamera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Sprite.h"

namespace dravel::platform {
namespace {

// Draw refreshes the roots first, as the field view, the widget list and the sprite walk all read
// them. Widgets are collected before anything is painted, so that a cover found among them can
// spare the background, the sprites and the widgets beneath it. CollectSprites walks the hierarchy
// into sprites_, which DrawSprites sorts and paints. Draw rectangles run top-down while camera
// screen points run bottom-up, hence the flips by the renderer's height.
constexpr glm::vec4 kClearColor{0.08f, 0.08f, 0.1f, 1.0f};

}  // namespace

SceneRenderer::SceneRenderer(Renderer& renderer) : renderer_(renderer), painter_(renderer) {}

void SceneRenderer::OnRender(Engine& engine) { Draw(engine); }

CameraView SceneRenderer::FieldView() const {
    // With the main camera missing or inactive, a view at the default scale stands in, so the
    // field can still be projected.
    if (const Camera* camera = roots_.MainCamera(); camera && camera->IsActiveAndEnabled()) {
        return camera->View();
    }
    return CameraView({}, Camera::kDefaultPixelsPerUnit, renderer_.Size());
}

void SceneRenderer::Draw(Engine& engine) {
    World& world = engine.GetWorld();
    roots_.Refresh(world, engine.GetClock().FrameCount());
    const glm::vec2 size = renderer_.Size();
    const CameraView view = FieldView();
    const UiCamera ui(size);

    renderer_.BeginFrame(kClearColor);
    widgets_.Collect(roots_.WorldUi(), roots_.UiRoot(), view, ui, size.y);
    const RenderRect screen{0.0f, 0.0f, size.x, size.y};
    const std::vector<PlacedWidget>& widgets = widgets_.Items();
    // What an opaque full-screen fill (a loading cover) hides is not drawn.
    const auto cover = std::find_if(widgets.rbegin(), widgets.rend(), [&](const PlacedWidget& p) {
        return WidgetPainter::HidesAllBelow(p, screen);
    });
    if (cover == widgets.rend()) {
        DrawBackground(view);
        // Both restart together, since order_ runs on across all the roots of one frame.
        sprites_.clear();
        order_ = 0;
        for (ObjectId id : world.RootIds()) {
            if (GameObject* root = world.Find(id)) CollectSprites(*root, view);
        }
        DrawSprites();
    }
    // base() of a reverse iterator is one past the widget it names, so std::prev steps back onto
    // the cover, which is itself drawn. With widgets A, cover, B, base() is B and the loop draws
    // cover, then B.
    for (auto it = cover == widgets.rend() ? widgets.begin() : std::prev(cover.base());
         it != widgets.end(); ++it) {
        if (it->rect.Overlaps(screen)) painter_.Draw(*it, ui.PixelsPerUnit());
    }
    // Saved after the last widget and before the frame ends, so the picture holds everything
    // drawn; the reset makes a request good for one frame.
    if (screenshot_) {
        renderer_.SaveScreenshot(*screenshot_);
        screenshot_.reset();
    }
    renderer_.EndFrame();
}

const std::string* SceneRenderer::BackgroundPicture() {
    GameObject* bg = roots_.Background();
    if (bg == nullptr || !bg->ActiveInHierarchy()) return nullptr;
    const World& world = bg->GetWorld();
    for (const ObjectId id : bg->ChildIds()) {
        const GameObject* child = world.Find(id);
        if (child == nullptr || !child->ActiveSelf()) continue;
        // The first active child decides the picture. Its name is put together only when a
        // different child takes that place, not every frame.
        if (child->Id() != backgroundChild_) {
            backgroundChild_ = child->Id();
            backgroundPicture_ = "BG_" + child->Name();
        }
        return &backgroundPicture_;
    }
    return nullptr;
}

void SceneRenderer::DrawBackground(const CameraView& view) {
    const std::string* picture = BackgroundPicture();
    if (picture == nullptr) return;
    const glm::vec2 size = renderer_.Size();
    const float tilePixels = kTileUnits * view.PixelsPerUnit();
    // The ground seen: from the bottom-left to the top-right screen corner.
    const glm::vec3 low = view.ScreenPointToGround({0.0f, 0.0f});
    const glm::vec3 high = view.ScreenPointToGround(size);
    // Snaps down to a multiple of the tile side, so tiles stay fixed to the world as the view
    // moves: low.x = -3 gives floor(-0.375) * 8 = -8.
    const float x0 = std::floor(low.x / kTileUnits) * kTileUnits;
    const float z0 = std::floor(low.z / kTileUnits) * kTileUnits;
    PictureDraw draw;
    draw.picture = *picture;
    draw.tile = true;
    for (float z = z0; z < high.z; z += kTileUnits) {
        for (float x = x0; x < high.x; x += kTileUnits) {
            // The rectangle needs the tile's top-left corner, which is its far z edge.
            const glm::vec3 corner = view.WorldToScreenPoint({x, 0.0f, z + kTileUnits});
            // Whole pixels, so neighbouring tiles leave no seams.
            const float left = std::round(corner.x);
            const float top = std::round(size.y - corner.y);
            // The size is the difference of two rounded edges: tiles 100.4 pixels wide from 0
            // cover 0 to 100, then 100 to 201.
            draw.rect = {left, top, std::round(corner.x + tilePixels) - left,
                         std::round(size.y - corner.y + tilePixels) - top};
            renderer_.DrawPicture(draw);
        }
    }
}

void SceneRenderer::CollectSprites(GameObject& object, const CameraView& view) {
    // Returning here drops the whole subtree, so testing ActiveSelf is enough: an inactive
    // ancestor has already ended the walk.
    if (!object.ActiveSelf() || object.IsDestroying()) return;
    if (&object == roots_.UiRoot() || &object == roots_.WorldUi()) return;
    const GameObject* parent = object.Parent();
    // The background child's own picture is the tiled stage.
    const bool isBackground = parent != nullptr && parent == roots_.Background();
    if (const Sprite* sprite = object.GetComponent<Sprite>();
        sprite != nullptr && sprite->Enabled() && !isBackground) {
        const Transform& t = object.GetTransform();
        const glm::vec3 position = t.Position();
        const glm::vec3 scale = t.LossyScale();
        // A mirrored sprite has a negative x scale; the size takes its absolute value and flipX
        // carries the sign.
        const glm::vec2 px =
            sprite->Size() * glm::abs(glm::vec2(scale.x, scale.y)) * view.PixelsPerUnit();
        const glm::vec3 screen = view.WorldToScreenPoint(position);
        const RenderRect rect = ToRenderRect({screen.x, screen.y}, px, renderer_.Size().y);
        const glm::vec2 size = renderer_.Size();
        if (rect.Overlaps({0.0f, 0.0f, size.x, size.y})) {
            sprites_.push_back({sprite, rect, position.z, order_, scale.x < 0.0f});
        }
    }
    // Counted for objects without a sprite too, parents before children, so the number follows the
    // hierarchy.
    ++order_;
    const World& world = object.GetWorld();
    for (const ObjectId id : object.ChildIds()) {
        if (GameObject* child = world.Find(id)) CollectSprites(*child, view);
    }
}

void SceneRenderer::DrawSprites() {
    // Larger z lies further back and goes first. std::sort does not keep equal elements in place,
    // so order settles ties and sprites at the same z do not trade places between frames.
    std::sort(sprites_.begin(), sprites_.end(), [](const WorldSprite& a, const WorldSprite& b) {
        return a.z != b.z ? a.z > b.z : a.order < b.order;
    });
    PictureDraw draw;
    for (const WorldSprite& s : sprites_) {
        draw.picture = s.sprite->Picture();
        draw.rect = s.rect;
        draw.color = s.sprite->Color();
        draw.flipX = s.flipX;
        draw.fill = s.sprite->FillAmount();
        renderer_.DrawPicture(draw);
    }
}

}  // namespace dravel::platform
