// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "shop/StageInfoUI.h"

#include "data/MyUtil.h"
#include "data/UserMgr.h"
#include "platform/scene/GameObject.h"

namespace dravel::shop {

// Fills the title card from the profile. Awake finds the elements by path; Start then writes the
// name for _StageCoinType and sets the two mode lines to opposite states from _IsInstanceMode, so
// both never show together. Start needs UserMgr::Singleton, while a missing element is just
// skipped.
void StageInfoUI::Awake() {
    const platform::GameObject& self = gameObject();
    _NormalObj = self.Find("UI/Normal");
    _InstanceObj = self.Find("UI/Instance");
    platform::GameObject* title = self.Find("UI/Title");
    _TitleLabel = title != nullptr ? title->GetComponent<platform::Label>() : nullptr;
}

void StageInfoUI::Start() {
    const data::UserMgr& profile = *data::UserMgr::Singleton;
    if (platform::Label* title = _TitleLabel.Get())
        title->SetText(data::MyUtil::GetStageName(profile._StageCoinType));
    if (platform::GameObject* normal = _NormalObj.Get())
        normal->SetActive(!profile._IsInstanceMode);
    if (platform::GameObject* instance = _InstanceObj.Get())
        instance->SetActive(profile._IsInstanceMode);
}

}  // namespace dravel::shop
