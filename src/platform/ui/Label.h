// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A text widget. The text may carry inline colour codes, [RRGGBB] or
// [RRGGBBAA], that colour what follows ("[-]" goes back); the renderer splits
// them into runs. "\n" starts a new line; long lines wrap to the label's width.

#include <string>

#include "platform/ui/Widget.h"

namespace dravel::platform {

class Label : public Widget {
  public:
    enum class Align { Left, Center, Right };

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    Align Alignment() const { return align_; }
    void SetAlignment(Align align) { align_ = align; }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    // Dark outline for text drawn over the field.
    bool Outline() const { return outline_; }
    void SetOutline(bool outline) { outline_ = outline; }
    // Lines wider than the label break at spaces (on by default); off, they run past it.
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }

  private:
    std::string text_;
    int fontSize_ = 22;
    Align align_ = Align::Center;
    bool bold_ = false;
    bool outline_ = false;
    bool wrap_ = true;
};

}  // namespace dravel::platform
