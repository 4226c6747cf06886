// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/UserName.h"

#include "field/AutoTargetPosition.h"
#include "platform/scene/GameObject.h"

namespace dravel::field {

// Keeps the label and the follower found at Awake and passes SetUser's target and name on to them,
// so SetUser has an effect only after Awake; a piece that was not found is skipped.
void UserName::Awake() {
    if (platform::GameObject* name = gameObject().Find("Name")) {
        _NameLabel = name->GetComponent<platform::Label>();
    }
    _ATP = gameObject().GetComponent<AutoTargetPosition>();
}

void UserName::SetUser(platform::GameObject* target, std::string name) {
    if (AutoTargetPosition* follow = _ATP.Get()) follow->SetTarget(target);
    if (platform::Label* label = _NameLabel.Get()) label->SetText(std::move(name));
}

}  // namespace dravel::field
