// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "ui/SpriteAni.h"

#include "platform/scene/GameObject.h"

namespace dravel::ui {

// Runs one endless routine that hides the whole list, shows the frame at index_, steps the index
// round and sleeps for _DelayTime.
void SpriteAni::Start() { StartRoutine("AniStart", AniStart()); }

void SpriteAni::HideAllSprite() {
    for (const platform::ObjectRef& frame : _SpriteList) {
        if (platform::GameObject* go = frame.Get()) go->SetActive(false);
    }
}

platform::Routine SpriteAni::AniStart() {
    for (;;) {
        HideAllSprite();
        // An empty list skips the modulo, which would divide by zero, yet the loop keeps waiting.
        if (!_SpriteList.empty()) {
            if (platform::GameObject* go = _SpriteList[index_].Get()) go->SetActive(true);
            index_ = (index_ + 1) % _SpriteList.size();
        }
        co_await platform::WaitSeconds(_DelayTime);
    }
}

}  // namespace dravel::ui
