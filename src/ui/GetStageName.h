// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Shows the localised name of a coin's stage in its object's label when the
// object starts.

#include "data/MyEnums.h"
#include "platform/scene/Component.h"

namespace dravel::ui {

class GetStageName : public platform::Component {
  public:
    data::MyCoinType _CoinType = data::MyCoinType::BTC;

    void Start() override;
};

}  // namespace dravel::ui
