// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "shop/StageListUI.h"

#include <optional>
#include <string>

#include "data/MyUtil.h"
#include "data/SceneNames.h"
#include "data/SimpleScript.h"
#include "data/UserMgr.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/io/EnumNames.h"
#include "platform/io/Log.h"
#include "platform/scene/GameObject.h"
#include "shop/Potal.h"
#include "shop/ScreenElements.h"
#include "shop/ShowInstanceCost.h"

namespace dravel::shop {
namespace {

using data::PotalType;
using data::UserMgr;
using platform::GameObject;

// Shows the stage list and turns a pressed button into a scene change. Awake finds the elements
// and reads the cost, which SetPotalType needs when it shows the normal list with its marker or
// the paid list with its price. GotoStage reads the coin from the button's object name, takes the
// payment where one is due, and writes coin and mode into the profile before it loads the scene.
platform::Label* LabelAt(const GameObject& root, std::string_view path) {
    return ScreenElements::At<platform::Label>(root, path);
}

constexpr auto SetActive = ScreenElements::SetActive;

}  // namespace

void StageListUI::Awake() {
    const GameObject& self = gameObject();
    _NormalUI = self.Find("UI/Normal");
    _InstanceUI = self.Find("UI/Instance");
    _CostLabel = LabelAt(self, "UI/Instance/Cost");
    _CrystalLabel = LabelAt(self, "UI/Crystal");
    _HereObj = self.Find("UI/Normal/Here");
    _NormalStageList = self.Find("UI/Normal/List");
    _InstanceStageCost = data::MyUtil::GetConfigDB()._Instance_Stage_Cost;
}

void StageListUI::Start() {
    engine().Sound().Play("Open_UI_01");
    if (platform::Label* crystals = _CrystalLabel.Get()) {
        crystals->SetText(data::MyUtil::ConvertDoubleToCommaStr(
            static_cast<double>(UserMgr::Singleton->_Crystal), data::MyNumType::NoPoint));
    }
}

void StageListUI::SetPotalType(PotalType type) {
    _Type = type;
    const bool normal = type == PotalType::NormalStage;
    SetActive(_NormalUI, normal);
    SetActive(_InstanceUI, !normal);
    if (normal) {
        ShowHere();
    } else if (platform::Label* cost = _CostLabel.Get()) {
        cost->SetText(ShowInstanceCost::Text(_InstanceStageCost));
    }
}

void StageListUI::ShowHere() {
    GameObject* here = _HereObj.Get();
    const GameObject* list = _NormalStageList.Get();
    if (here == nullptr || list == nullptr) return;
    const UserMgr& profile = *UserMgr::Singleton;
    // Entries are found by the name of the profile's coin. Without a matching entry the marker
    // keeps its old position.
    if (const GameObject* entry =
            list->Find(platform::EnumToName(profile._StageCoinType).value_or(""))) {
        here->GetTransform().SetPosition(entry->GetTransform().Position());
    }
    // During a paid stage the marker is hidden, because the normal list does not hold the stage
    // being played.
    here->SetActive(!profile._IsInstanceMode);
}

void StageListUI::GotoStage(const GameObject& sender) {
    if (_Leaving) return;
    // The object name carries the choice: a button named "BTC" yields the coin BTC. A name that is
    // no coin is logged and changes nothing.
    const std::optional<data::MyCoinType> coin =
        platform::EnumFromName<data::MyCoinType>(sender.Name());
    if (!coin) {
        platform::Log::Write("No stage is named " + sender.Name());
        return;
    }
    UserMgr& profile = *UserMgr::Singleton;
    if (_Type == PotalType::InstanceStage) {
        // Payment comes before any change to the profile, so when it is refused the stage, the
        // mode and this screen stay as they were.
        if (!profile.SubCrystal(_InstanceStageCost)) return;
        profile._IsInstanceMode = true;
    } else {
        profile._IsInstanceMode = false;
    }
    profile._StageCoinType = *coin;
    // Set only now, once nothing can turn the choice down, so that after a refused payment the
    // player can still choose or cancel. From here a second press cannot pay twice.
    _Leaving = true;
    data::SimpleScript::LoadSceneWithLoading(data::kResetScene);
}

void StageListUI::TouchCancel() {
    // Once a stage is chosen, cancelling would put a character on a field that is about to be
    // replaced.
    if (_Leaving) return;
    Potal::ReturnToField();
    engine().GetWorld().Destroy(gameObject());
}

}  // namespace dravel::shop
