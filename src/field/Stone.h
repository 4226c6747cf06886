// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A rock on the field. It yields the stage's coin, has hit points, shakes
// when hit, shows a label with the coin's name and an HP bar, and returns to
// its pool with an effect when its hit points run out. Its reach trigger
// decides which characters mine it: a character standing in reach without a
// target takes this rock; leaving any reach clears the target.

#include <cstdint>

#include "data/MyEnums.h"
#include "field/Unit.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"

namespace dravel::field {

class StoneInfo;

class Stone : public Unit {
  public:
    data::MyCoinType _CoinType = data::MyCoinType::BTC;
    platform::ObjectRef _Effect;  // child "OnEffect", the appearing effect
    // Hit points left; the template sets the starting value.
    std::int32_t _HP = 4;
    std::int32_t _MaxHP = 0;
    platform::ComponentRef<StoneInfo> _StoneInfo;
    platform::ObjectRef _Icon;    // child "Body/Char/Icon", one coin picture per coin
    platform::ObjectRef _NameUI;  // the rock's label, made once
    bool _isDie = false;

    void Awake() override;
    // Each placement: full hit points, the label, and a place in the field's list.
    void Init();
    void SetTopViewAngle();
    void SetCoinType();
    void ShowCoinIcon();
    void ShowName();
    // First-batch rocks start with 20 % to 100 % of their hit points.
    void SetRandomHP();
    void OnEffect();
    // Shows the appearing effect again from its start (a rock taken from the pool).
    void ReplayEffect();
    void Hit();
    void Die() override;

    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

  private:
    platform::Routine Shake();
    void ResetBody();
};

}  // namespace dravel::field
