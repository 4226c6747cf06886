// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "shop/EnchantEffectUI.h"

#include "data/G2U.h"
#include "data/MyUtil.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "shop/EquipTarget.h"
#include "shop/EquipmentPreview.h"
#include "shop/PickaxeUI.h"
#include "shop/ScreenElements.h"

namespace dravel::shop {

using data::MyUtil;
using platform::GameObject;

// Plays out an enchant whose result is already decided: SetPickaxeCode stores the code and the
// result and starts the ShowResult routine. After the wait that routine either replaces this
// screen with the shop or hands over to ShowSuccess, which moves the same model onto the success
// card. Awake must come first, since the later steps use the elements it looks up. Both ways out
// lead back to the pickaxe shop.
void EnchantEffectUI::Awake() {
    const GameObject& self = gameObject();
    _Pos = self.Find("UI/Pos");
    _SuccessUIPos = self.Find("SuccessUI/Item/Pos");
    _SuccessNameLabel = ScreenElements::At<platform::Label>(self, "SuccessUI/Item/Name");
    _SuccessEnchantLabel = ScreenElements::At<platform::Label>(self, "SuccessUI/Item/Enchant");
}

// Both members are set before the routine starts, because ShowResult reads them from the object
// and takes no arguments.
void EnchantEffectUI::SetPickaxeCode(std::string pickaxeCode, bool result) {
    _PickaxeCode = std::move(pickaxeCode);
    _Result = result;
    StartRoutine("ShowResult", ShowResult());
}

platform::Routine EnchantEffectUI::ShowResult() {
    if (GameObject* pos = _Pos.Get())
        _PickaxeObj = EquipmentPreview::Pickaxe(*pos, _PickaxeCode, false);
    engine().Sound().Play("Snare_Roll_01");
    co_await platform::WaitSeconds(kRollSeconds);
    if (!_Result) {
        engine().Sound().Play("Fail_01");
        MyUtil::ShowAlertUI(data::MyAlertType::Normal, "Enchant_02");
        ScreenElements::Replace(gameObject(), PickaxeUI::kPath);
        co_return;
    }
    ShowSuccess();
}

void EnchantEffectUI::ShowSuccess() {
    engine().Sound().Play("Tada_01");
    GameObject& self = gameObject();
    // The model stands under "UI/Pos" and would vanish with this panel, so it is moved to the card
    // below.
    if (GameObject* rolling = self.Find("UI")) rolling->SetActive(false);
    if (GameObject* success = self.Find("SuccessUI")) success->SetActive(true);
    GameObject* model = _PickaxeObj.Get();
    if (GameObject* pos = _SuccessUIPos.Get(); model != nullptr && pos != nullptr) {
        model->SetParent(pos, false);
        // The parent is changed without keeping the world placement, and the zeroed position and
        // angles put the model straight in the middle of the card.
        model->GetTransform().SetLocalPosition({});
        model->GetTransform().SetLocalEulerAngles({});
    }
    const data::Player_DBRow* row = data::G2U::_Player_DB->GetRow(_PickaxeCode);
    if (platform::Label* name = _SuccessNameLabel.Get(); name != nullptr && row != nullptr)
        name->SetText(MyUtil::GetLocalizeTextWithKey(row->_Name));
    // Read only now, after the wait: PickaxeUI::TouchEnchant raises the count after it has opened
    // this screen, so an enchant from +4 shows "+5" here.
    const data::MyPickaxeData* record = MyUtil::GetMyPickaxeData(_PickaxeCode);
    if (platform::Label* enchant = _SuccessEnchantLabel.Get(); enchant != nullptr && record)
        enchant->SetText(
            "+" + MyUtil::ConvertDoubleToCommaStr(record->_EnchantCount, data::MyNumType::NoPoint));
    // The character's mining power follows the enchant.
    EquipTarget::EquipPickaxe(MyUtil::GetCurrentPickaxeData()._PickaxeCode);
}

void EnchantEffectUI::TouchDone() { ScreenElements::Replace(gameObject(), PickaxeUI::kPath); }

}  // namespace dravel::shop
