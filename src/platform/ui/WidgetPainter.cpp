// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/ui/WidgetPainter.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UrlImage.h"

namespace dravel::platform {
namespace {

// Turns one placed widget into renderer calls. Draw picks a routine by the widget's dynamic type,
// and the routines work from the placed rectangle and alpha, taking text, pictures and colours
// from the widget. Labels and text inputs share TextFor for their settings and the runs_ buffer,
// which each refills before drawing. HidesAllBelow draws nothing; it only judges whether a widget
// covers the screen.
constexpr glm::vec4 kPlaceholderTint{0.6f, 0.6f, 0.6f, 0.8f};

TextAlign AlignOf(Label::Align align) {
    switch (align) {
        case Label::Align::Left:
            return TextAlign::Left;
        case Label::Align::Right:
            return TextAlign::Right;
        case Label::Align::Center:
            break;
    }
    return TextAlign::Center;
}

// Replaces the colour's alpha and does not multiply it: alpha 0.7 given 0.5 comes out as 0.5.
glm::vec4 WithAlpha(glm::vec4 color, float alpha) { return {color.r, color.g, color.b, alpha}; }

}  // namespace

void WidgetPainter::Draw(const PlacedWidget& placed, float unitPixels) {
    if (placed.alpha <= 0.0f) return;
    const Widget* w = placed.widget;
    // A text input is also a Label, so it has to be tested first or it would be drawn as a plain
    // label, without placeholder or caret.
    if (const auto* input = dynamic_cast<const TextInput*>(w)) {
        DrawTextInput(*input, placed, unitPixels);
    } else if (const auto* label = dynamic_cast<const Label*>(w)) {
        DrawLabel(*label, placed, unitPixels);
    } else if (const auto* bar = dynamic_cast<const ProgressBar*>(w)) {
        // The bar goes first so that a slider's knob lies on top of it.
        DrawBar(*bar, placed);
        if (const auto* slider = dynamic_cast<const Slider*>(w)) {
            DrawKnob(*slider, placed, unitPixels);
        }
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(w)) {
        DrawSprite(*sprite, placed, unitPixels);
    }
}

bool WidgetPainter::HidesAllBelow(const PlacedWidget& placed, const RenderRect& screen) {
    const auto* sprite = dynamic_cast<const Sprite*>(placed.widget);
    const RenderRect& r = placed.rect;
    // A picture may have transparent pixels, so only a sprite without one qualifies. Touching
    // edges count: a rectangle equal to `screen` passes.
    return sprite != nullptr && sprite->Picture().empty() && placed.alpha >= 1.0f &&
           r.x <= screen.x && r.y <= screen.y && r.x + r.w >= screen.x + screen.w &&
           r.y + r.h >= screen.y + screen.h;
}

TextDraw WidgetPainter::TextFor(const Label& label, const PlacedWidget& placed,
                                float unitPixels) const {
    const float scale = std::abs(label.transform().LossyScale().y);
    TextDraw draw;
    draw.box = placed.rect;
    // Rounds to whole pixels: size 13 at 1.5 pixels per unit and scale 1 is 19.5, which becomes
    // 20. The floor of 1 keeps a tiny scale from giving size 0.
    draw.fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(label.FontSize()) *
                                                             unitPixels * scale)));
    draw.align = AlignOf(label.Alignment());
    draw.bold = label.Bold();
    draw.outline = label.Outline();
    draw.wrap = label.Wrap();
    draw.alpha = placed.alpha;
    return draw;
}

void WidgetPainter::DrawLabel(const Label& label, const PlacedWidget& placed, float unitPixels) {
    // The base colour gets full alpha because the placed alpha travels separately, in draw.alpha.
    ColorCodes::Split(label.Text(), WithAlpha(label.Color(), 1.0f), runs_);
    TextDraw draw = TextFor(label, placed, unitPixels);
    draw.runs = runs_;
    renderer_.DrawText(draw);
}

void WidgetPainter::DrawTextInput(const TextInput& input, const PlacedWidget& placed,
                                  float unitPixels) {
    const std::string& composing = input.Composing();
    // Composing text counts as content, so the placeholder goes away before the first syllable is
    // committed.
    const bool empty = input.Text().empty() && composing.empty();
    const glm::vec4 color = WithAlpha(input.Color(), 1.0f);
    // Typed text is shown as typed: no colour codes.
    if (empty) {
        runs_.assign(1, ColorRun{input.Placeholder(), kPlaceholderTint});
    } else {
        runs_.assign(1, ColorRun{input.Text(), color});
        if (!composing.empty()) runs_.push_back({composing, color});
    }
    TextDraw draw = TextFor(input, placed, unitPixels);
    draw.runs = runs_;
    renderer_.DrawText(draw);
    if (!input.IsFocused()) return;

    const auto width = [&](const std::string& text) {
        return text.empty() ? 0.0f : renderer_.TextWidth(text, draw.fontSize, draw.bold);
    };
    const float typed = width(input.Text());
    const float composed = width(composing);
    // The room left beside the text. A box 200 wide with 160 typed and 20 composed leaves 20, so
    // the text starts 0, 20 or 10 pixels in for left, right or centre. Text wider than the box
    // makes it negative, and centred text then starts left of the box.
    const float slack = draw.box.w - typed - composed;
    const float start = draw.box.x + (draw.align == TextAlign::Left    ? 0.0f
                                      : draw.align == TextAlign::Right ? slack
                                                                       : slack * 0.5f);
    const float height = static_cast<float>(draw.fontSize);
    const float top = draw.box.y + (draw.box.h - height) * 0.5f;
    // FillRect takes no separate alpha, so here it goes into the colour.
    const glm::vec4 ink = WithAlpha(input.Color(), placed.alpha);
    // The syllable in composition is underlined, as input methods mark it.
    if (composed > 0.0f) renderer_.FillRect({start + typed, top + height, composed, 2.0f}, ink);
    if (input.CaretVisible()) {
        renderer_.FillRect({start + typed + composed + 1.0f, top, 2.0f, height}, ink);
    }
}

void WidgetPainter::DrawBar(const ProgressBar& bar, const PlacedWidget& placed) {
    PictureDraw back;
    back.picture = bar.BackPicture();
    back.rect = placed.rect;
    back.color = WithAlpha(bar.Color(), placed.alpha);
    renderer_.DrawPicture(back);
    PictureDraw fill = back;
    fill.picture = bar.FillPicture();
    // Multiplies the fill colour's own alpha by the placed one, whereas the back's alpha is
    // replaced.
    fill.color = bar.FillColor() * glm::vec4(1.0f, 1.0f, 1.0f, placed.alpha);
    fill.fill = bar.Value();
    renderer_.DrawPicture(fill);
}

void WidgetPainter::DrawKnob(const Slider& slider, const PlacedWidget& placed, float unitPixels) {
    const glm::vec2 size = slider.KnobSize() * unitPixels;
    // The knob's centre runs from edge to edge: on a bar at x 100, 200 wide, a value of 0.25 puts
    // it at 150. At 0 or 1 half the knob stands outside the bar.
    const float cx = placed.rect.x + placed.rect.w * slider.Value();
    const float cy = placed.rect.y + placed.rect.h * 0.5f;
    PictureDraw knob;
    knob.picture = slider.KnobPicture();
    knob.rect = {cx - size.x * 0.5f, cy - size.y * 0.5f, size.x, size.y};
    knob.color = WithAlpha(glm::vec4(1.0f), placed.alpha);
    renderer_.DrawPicture(knob);
}

void WidgetPainter::DrawSprite(const Sprite& sprite, const PlacedWidget& placed, float unitPixels) {
    if (sprite.Picture().empty()) {
        renderer_.FillRect(placed.rect, WithAlpha(sprite.Color(), placed.alpha));
        return;
    }
    PictureDraw draw;
    draw.picture = sprite.Picture();
    if (const auto* downloaded = dynamic_cast<const UrlImage*>(&sprite)) {
        draw.image = downloaded->Image();
    }
    draw.rect = placed.rect;
    draw.color = WithAlpha(sprite.Color(), placed.alpha);
    // The placed rectangle was built from the absolute scale, so mirroring has to be read from the
    // transform again.
    draw.flipX = sprite.transform().LossyScale().x < 0.0f;
    draw.fill = sprite.FillAmount();
    draw.sliceBorder = sprite.Sliced() ? sprite.SliceBorder() * unitPixels : 0.0f;
    renderer_.DrawPicture(draw);
}

}  // namespace dravel::platform
