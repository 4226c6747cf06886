// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "shop/ShowInstanceCost.h"

#include <string>

#include "data/MyUtil.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"

namespace dravel::shop {

void ShowInstanceCost::Start() {
    platform::Label* label = gameObject().GetComponent<platform::Label>();
    if (label == nullptr) return;
    const std::int32_t cost = data::MyUtil::GetConfigDB()._Instance_Stage_Cost;
    label->SetText(data::MyUtil::GetLocalizeTextWithKey("Cost_01", std::to_string(cost)));
}

}  // namespace dravel::shop
