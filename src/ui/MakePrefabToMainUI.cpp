// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "ui/MakePrefabToMainUI.h"

#include "data/MyUtil.h"
#include "data/SimpleScript.h"

namespace dravel::ui {

void MakePrefabToMainUI::MakePrefab(std::string_view sender) {
    data::SimpleScript::MakeObjectWithParent(sender, data::MyUtil::GetMainUI());
}

}  // namespace dravel::ui
