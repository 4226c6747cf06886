// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A picture widget: one of the SVG pictures in assets/sprites by name
// ("Char_01", "Coin_BTC"), tinted by the widget colour. With `sliced` the
// picture's corners keep their size while the middle stretches. Without a
// picture it is a plain fill of its colour.

#include <string>

#include "platform/ui/Widget.h"

namespace dravel::platform {

class Sprite : public Widget {
  public:
    const std::string& Picture() const { return picture_; }
    void SetPicture(std::string picture) { picture_ = std::move(picture); }
    bool Sliced() const { return sliced_; }
    void SetSliced(bool sliced) { sliced_ = sliced; }
    // Size of the kept corners of a sliced picture, in UI units.
    float SliceBorder() const { return sliceBorder_; }
    void SetSliceBorder(float border) { sliceBorder_ = border; }
    // Horizontal fill from the left, 0 to 1 (bars drawn with one picture).
    float FillAmount() const { return fill_; }
    void SetFillAmount(float fill) { fill_ = fill < 0.0f ? 0.0f : (fill > 1.0f ? 1.0f : fill); }

  private:
    std::string picture_;
    bool sliced_ = false;
    float sliceBorder_ = 16.0f;
    float fill_ = 1.0f;
};

}  // namespace dravel::platform
