// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A one-line text entry (nicknames, coupon codes, board posts). It takes
// focus when pressed (the event system selects it), then takes the frame's
// typed UTF-8 text (Hangul arrives composed from the system's input method),
// Backspace removes the last character and Enter submits and lets go of focus.
// Whenever it lets go of focus (Enter, a press anywhere else, being hidden)
// the syllable still in composition is committed to its text first.
// Its text is drawn as typed, without colour codes, followed while focused by
// the input method's syllable in composition and a blinking caret; a
// placeholder shows while both are empty.

#include <functional>
#include <string>

#include "platform/ui/Label.h"

namespace dravel::platform {

class TextInput : public Label {
  public:
    using SubmitHandler = std::function<void(const std::string&)>;

    TextInput() {
        SetRaycastTarget(true);
        SetWrap(false);
    }

    // Most characters kept (code points); 0 means no limit.
    size_t MaxLength() const { return maxLength_; }
    void SetMaxLength(size_t length);
    const std::string& Placeholder() const { return placeholder_; }
    void SetPlaceholder(std::string text) { placeholder_ = std::move(text); }
    void SetOnSubmit(SubmitHandler handler) { onSubmit_ = std::move(handler); }
    void SetOnChange(SubmitHandler handler) { onChange_ = std::move(handler); }

    bool IsFocused() const;
    void Focus();
    void Blur();
    // The input method's text still being composed, while focused.
    const std::string& Composing() const;
    // Whether the caret shows this frame (it blinks twice a second).
    bool CaretVisible() const;

    void Update() override;
    void OnDisable() override { Blur(); }
    void OnDeselect() override;

  private:
    // The syllable still in composition joins the text.
    void CommitComposition();
    void Append(std::string_view typed);
    void Changed();

    size_t maxLength_ = 0;
    std::string placeholder_;
    SubmitHandler onSubmit_;
    SubmitHandler onChange_;
};

}  // namespace dravel::platform
