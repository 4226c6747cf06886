// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "ui/GetStageName.h"

#include "data/MyUtil.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"

namespace dravel::ui {

void GetStageName::Start() {
    if (platform::Label* label = gameObject().GetComponent<platform::Label>()) {
        label->SetText(data::MyUtil::GetStageName(_CoinType));
    }
}

}  // namespace dravel::ui
