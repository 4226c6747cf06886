// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "ui/MyPlaySound.h"

#include "platform/engine/Engine.h"
#include "platform/audio/SoundPlayer.h"

namespace dravel::ui {

void MyPlaySound::Start() {
    if (!AudioCode.empty()) engine().Sound().Play(AudioCode);
}

}  // namespace dravel::ui
