// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/ui/TextInput.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/io/Utf8.h"
#include "platform/ui/EventSystem.h"

namespace dravel::platform {

// Edits the text while the event system has this object selected; focus is read from that
// selection, not stored here. Typed text and committed syllables both go through Append, which
// applies the limit and reports changes. A commit does nothing once the selection has moved, so it
// must come before that.
void TextInput::SetMaxLength(size_t length) {
    maxLength_ = length;
    if (length > 0 && Utf8::CodePoints(Text()) > length) {
        SetText(std::string(Utf8::Prefix(Text(), length)));
    }
}

bool TextInput::IsFocused() const {
    const EventSystem* events = EventSystem::Current();
    return events != nullptr && events->Selected() == &gameObject();
}

void TextInput::Focus() {
    if (EventSystem* events = EventSystem::Current()) events->SetSelected(&gameObject());
}

void TextInput::Blur() {
    if (!IsFocused()) return;
    // Hidden, the input hears no OnDeselect: it commits here.
    CommitComposition();
    EventSystem::Current()->SetSelected(nullptr);
}

const std::string& TextInput::Composing() const {
    static const std::string kNone;
    return IsFocused() ? engine().GetInput().Composition() : kNone;
}

bool TextInput::CaretVisible() const {
    // Shown for the first half of each second: 12.3 leaves 0.3 and shows, 12.7 leaves 0.7 and
    // hides.
    return IsFocused() && std::fmod(engine().GetClock().UnscaledTime(), 1.0) < 0.5;
}

void TextInput::Append(std::string_view typed) {
    std::string text = Text() + Utf8::Clean(typed);
    // With a limit of 5, "abcd" plus "xyz" becomes "abcdx"; more typing then changes nothing and
    // the handler stays silent.
    if (maxLength_ > 0) text = std::string(Utf8::Prefix(text, maxLength_));
    if (text == Text()) return;
    SetText(std::move(text));
    Changed();
}

void TextInput::OnDeselect() { CommitComposition(); }

void TextInput::CommitComposition() {
    if (!IsFocused()) return;
    const std::string syllable = engine().GetInput().CommitComposition();
    if (!syllable.empty()) Append(syllable);
}

void TextInput::Changed() {
    if (onChange_) onChange_(Text());
}

void TextInput::Update() {
    if (!IsFocused()) return;
    const Input& input = engine().GetInput();
    // Typed text goes in before Backspace is looked at, so with both in one frame the last typed
    // character is removed.
    if (!input.Text().empty()) Append(input.Text());
    if (input.GetKeyDown(Key::Backspace) && !Text().empty()) {
        std::string text = Text();
        Utf8::PopBack(text);
        SetText(std::move(text));
        Changed();
    }
    if (input.GetKeyDown(Key::Enter)) {
        // Blur comes first so that the submitted text includes the syllable it commits.
        Blur();
        if (onSubmit_) onSubmit_(Text());
    }
}

}  // namespace dravel::platform
