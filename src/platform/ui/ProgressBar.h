// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A bar with a value from 0 to 1: a back picture and a fill picture drawn to
// the value's share of the width. Sliders share this range base.

#include <algorithm>
#include <string>

#include "platform/ui/Widget.h"

namespace dravel::platform {

class ProgressBar : public Widget {
  public:
    float Value() const { return value_; }
    void SetValue(float value) { value_ = std::clamp(value, 0.0f, 1.0f); }
    const std::string& BackPicture() const { return back_; }
    const std::string& FillPicture() const { return fill_; }
    void SetPictures(std::string back, std::string fill) {
        back_ = std::move(back);
        fill_ = std::move(fill);
    }
    glm::vec4 FillColor() const { return fillColor_; }
    void SetFillColor(glm::vec4 color) { fillColor_ = color; }

  private:
    float value_ = 0.0f;
    std::string back_ = "Bar_Back";
    std::string fill_ = "Bar_Fill";
    glm::vec4 fillColor_{1.0f};
};

}  // namespace dravel::platform
