// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The floating label of the coins one hit earned: "+ " and the amount in coin
// style, the coin's name as title, the amount coloured by coin.

#include <array>
#include <glm/glm.hpp>

#include "data/MyEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/Label.h"

namespace dravel::field {

class GetCoinInfo : public platform::Component {
  public:
    // One colour per coin in MyCoinType order; set on the template.
    std::array<glm::vec4, 4> _Colors{};
    platform::ComponentRef<platform::Label> _TitleLabel;  // child "Label/Title"
    platform::ComponentRef<platform::Label> _ValueLabel;  // child "Label"

    void Awake() override;
    void ShowGetCoin(data::MyCoinType coinType, double amount);
};

}  // namespace dravel::field
