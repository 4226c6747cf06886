// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The drawing surface behind every frame: a window or offscreen SDL renderer,
// or a null renderer that records what was asked (tests). Coordinates here are
// render pixels with the origin at the top left and y down; the game's screen
// points (origin bottom left, y up) are turned into them with ToRenderRect.

#include <filesystem>
#include <glm/glm.hpp>
#include <span>
#include <string_view>

#include "platform/render/ColorCodes.h"

namespace dravel::platform {

struct RenderRect {
    float x = 0.0f;  // left
    float y = 0.0f;  // top
    float w = 0.0f;
    float h = 0.0f;

    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool Overlaps(const RenderRect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

// The render rectangle of a box centred on a screen point (y up) of `size` pixels.
inline RenderRect ToRenderRect(glm::vec2 screenCenter, glm::vec2 size, float screenHeight) {
    return {screenCenter.x - size.x * 0.5f, screenHeight - screenCenter.y - size.y * 0.5f, size.x,
            size.y};
}

enum class TextAlign { Left, Center, Right };

struct DecodedImage;

struct PictureDraw {
    std::string_view picture;             // name of assets/sprites/<name>.svg
    const DecodedImage* image = nullptr;  // a downloaded picture drawn instead
    RenderRect rect;
    glm::vec4 color{1.0f};  // tint and alpha
    bool flipX = false;
    float fill = 1.0f;         // share of the width drawn, from the left
    float sliceBorder = 0.0f;  // > 0: corners keep this many pixels, the middle stretches
    // Meets its neighbours edge to edge (a tile of the ground): its edges are
    // put on whole output pixels, so that no seam shows between them.
    bool tile = false;
};

struct TextDraw {
    std::span<const ColorRun> runs;
    RenderRect box;  // aligned horizontally inside, centred vertically
    int fontSize = 22;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool outline = false;
    bool wrap = true;  // lines longer than the box break at spaces
    float alpha = 1.0f;
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // Render size in pixels (520 wide; the height follows the display's aspect).
    virtual glm::ivec2 Size() const = 0;
    virtual void BeginFrame(glm::vec4 clearColor) = 0;
    virtual void DrawPicture(const PictureDraw& draw) = 0;
    virtual void FillRect(const RenderRect& rect, glm::vec4 color) = 0;
    virtual void DrawText(const TextDraw& draw) = 0;
    // Width in pixels of plain text (no colour codes) at `fontSize`.
    virtual float TextWidth(std::string_view text, int fontSize, bool bold) = 0;
    // Writes what has been drawn this frame as a PNG; false (and a log line) on failure.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    // Shows the frame.
    virtual void EndFrame() = 0;
};

}  // namespace dravel::platform
