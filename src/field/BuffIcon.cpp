// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/BuffIcon.h"

#include <string>

#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "data/UserMgr.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace dravel::field {

void BuffIcon::Awake() {
    _Icon = gameObject().Find("Icon");
    platform::GameObject* count = gameObject().Find("Count");
    // Without a label the countdown still runs and still ends the icon; only the text is left out.
    _CountLabel = count != nullptr ? count->GetComponent<platform::Label>() : nullptr;
}

void BuffIcon::Start() { StartRoutine("Loop", Loop()); }

void BuffIcon::ShowBuffIcon(data::MyBuffType buffType) {
    platform::GameObject* icon = _Icon.Get();
    if (icon == nullptr) return;
    // All pictures are hidden before one is shown, so a kind without a picture leaves the icon
    // blank instead of showing the previous one.
    data::SimpleScript::AllHideChildObj(*icon);
    if (platform::GameObject* picture = icon->Find(std::to_string(static_cast<int>(buffType)))) {
        picture->SetActive(true);
    }
}

void BuffIcon::SetSprite(data::MyBuffType buffType) {
    // Loop reads this flag once, when it begins, so SetSprite has to be called before Start to
    // prevent the countdown.
    _Sprite = true;
    ShowBuffIcon(buffType);
    if (platform::Label* count = _CountLabel.Get()) count->SetText("");
}

data::MyCharData* BuffIcon::MyCharData() const {
    data::UserMgr* profile = data::UserMgr::Singleton;
    if (profile == nullptr || !_MyCharIndex || *_MyCharIndex >= profile->_CharDataList.size())
        return nullptr;
    // The pointer goes into a list that may grow and move, so fetch it again after each wait
    // instead of keeping it.
    return &profile->_CharDataList[*_MyCharIndex];
}

platform::Routine BuffIcon::Loop() {
    if (_Sprite) co_return;
    if (const data::UserMgr* profile = data::UserMgr::Singleton;
        profile && profile->_CurrentCharIndex >= 0) {
        // The index is taken once. Switching characters later does not turn this icon to the new
        // one.
        _MyCharIndex = static_cast<std::size_t>(profile->_CurrentCharIndex);
    }
    if (const data::MyCharData* record = MyCharData()) ShowBuffIcon(record->_BuffData._BuffType);
    for (;;) {
        data::MyCharData* record = MyCharData();
        if (record == nullptr || record->_BuffData._LateBuffTime <= 0) {
            engine().GetWorld().Destroy(gameObject());
            co_return;
        }
        std::int32_t& left = record->_BuffData._LateBuffTime;
        // The second is taken off before it is shown: a buff with 10 left reads 9 at once. The
        // last one shows 0 for a second, and the next pass removes the icon.
        left = left - 1;
        if (platform::Label* count = _CountLabel.Get()) {
            count->SetText(data::MyUtil::ConvertDoubleToCommaStr(static_cast<double>(left),
                                                                 data::MyNumType::NoPoint));
        }
        co_await platform::WaitSeconds(1.0);
    }
}

}  // namespace dravel::field
