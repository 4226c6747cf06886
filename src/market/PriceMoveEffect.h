// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The pop-up over a price board entry that shows how far the price moved: each
// time it is switched on it starts again from its place, rises and fades,
// then switches itself off.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace dravel::market {

class PriceMoveEffect : public platform::Component {
  public:
    float _Seconds = 1.2f;   // from switch-on to switch-off
    float _Rise = 24.0f;     // UI units over that time
    glm::vec3 _Start{0.0f};  // local position it starts from

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void Place(float progress);

    float elapsed_ = 0.0f;
};

}  // namespace dravel::market
