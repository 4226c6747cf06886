// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "shop/ShowInstanceCost.h"

#include <string>

#include "data/MyUtil.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"

namespace dravel::shop {

// Writes the paid stage's cost once, at start, into the label on its own object, if there is one.
// Text passes the cost twice, as the count and as the text to insert; StageListUI shares it.
void ShowInstanceCost::Start() {
    platform::Label* label = gameObject().GetComponent<platform::Label>();
    if (label == nullptr) return;
    label->SetText(Text(data::MyUtil::GetConfigDB()._Instance_Stage_Cost));
}

std::string ShowInstanceCost::Text(std::int32_t cost) {
    return data::MyUtil::GetCountTextWithKey("Cost_01", cost, std::to_string(cost));
}

}  // namespace dravel::shop
