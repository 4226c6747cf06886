// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A frame-by-frame animation: one object of the frame list shown at a time,
// in order and round again, each for a set delay.

#include <cstddef>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"

namespace dravel::ui {

class SpriteAni : public platform::Component {
  public:
    std::vector<platform::ObjectRef> _SpriteList;  // the frames
    float _DelayTime = 0.1f;                       // seconds per frame

    void Start() override;
    void HideAllSprite();

  private:
    platform::Routine AniStart();

    size_t index_ = 0;
};

}  // namespace dravel::ui
