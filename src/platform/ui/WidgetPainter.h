// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Draws one placed widget through the renderer, by kind: text inputs (text or
// placeholder and a caret), labels (colour-code runs, outline), sliders and
// progress bars (back, fill, knob), sprites (tint, fill, slicing, mirroring).

#include <vector>

#include "platform/render/ColorCodes.h"
#include "platform/render/Renderer.h"
#include "platform/ui/WidgetList.h"

namespace dravel::platform {

class Label;
class ProgressBar;
class Slider;
class Sprite;
class TextInput;

class WidgetPainter {
  public:
    explicit WidgetPainter(Renderer& renderer) : renderer_(renderer) {}

    // `unitPixels`: pixels per UI unit.
    void Draw(const PlacedWidget& placed, float unitPixels);
    // True when drawing `placed` paints all of `screen` opaquely (a plain fill
    // of full alpha over it), so nothing drawn before it can be seen.
    static bool HidesAllBelow(const PlacedWidget& placed, const RenderRect& screen);

  private:
    void DrawLabel(const Label& label, const PlacedWidget& placed, float unitPixels);
    void DrawTextInput(const TextInput& input, const PlacedWidget& placed, float unitPixels);
    void DrawBar(const ProgressBar& bar, const PlacedWidget& placed);
    void DrawKnob(const Slider& slider, const PlacedWidget& placed, float unitPixels);
    void DrawSprite(const Sprite& sprite, const PlacedWidget& placed, float unitPixels);
    TextDraw TextFor(const Label& label, const PlacedWidget& placed, float unitPixels) const;

    Renderer& renderer_;
    std::vector<ColorRun> runs_;
};

}  // namespace dravel::platform
