// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/input/Input.h"

#include "platform/io/Utf8.h"

namespace dravel::platform {

// Separates input as it arrives from what a frame sees. Presses, releases, pointer events and text
// gather in queues until BeginFrame swaps them in, so those stay unchanged throughout the frame.
// Held keys and the composition change at once.
void Input::BeginFrame() {
    down_.swap(queuedDown_);
    queuedDown_.clear();
    up_.swap(queuedUp_);
    queuedUp_.clear();
    events_.swap(queued_);
    queued_.clear();
    text_.swap(queuedText_);
    queuedText_.clear();
}

void Input::SetComposition(std::string_view utf8) { composition_ = Utf8::Clean(utf8); }

std::string Input::CommitComposition() {
    std::string syllable = std::exchange(composition_, {});
    committed_ += syllable;
    return syllable;
}

void Input::PressKey(Key key) {
    // Only a key not yet held queues a press, so repeats of a held key do not raise GetKeyDown
    // again.
    if (held_.insert(key).second) queuedDown_.insert(key);
}

void Input::ReleaseKey(Key key) {
    if (held_.erase(key) > 0) queuedUp_.insert(key);
}

}  // namespace dravel::platform
