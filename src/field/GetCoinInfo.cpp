// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/GetCoinInfo.h"

#include <string>

#include "data/MyUtil.h"
#include "platform/io/EnumNames.h"
#include "platform/scene/GameObject.h"

namespace dravel::field {

// Resolves the two labels once on Awake; each ShowGetCoin call then overwrites both texts and the
// amount's colour. A label that was not found is skipped without affecting the other.
void GetCoinInfo::Awake() {
    if (platform::GameObject* title = gameObject().Find("Label/Title")) {
        _TitleLabel = title->GetComponent<platform::Label>();
    }
    if (platform::GameObject* value = gameObject().Find("Label")) {
        _ValueLabel = value->GetComponent<platform::Label>();
    }
}

void GetCoinInfo::ShowGetCoin(data::MyCoinType coinType, double amount) {
    if (platform::Label* value = _ValueLabel.Get()) {
        value->SetText("+ " + data::MyUtil::ConvertDoubleToCommaStr(amount, data::MyNumType::Coin));
        // The enum's value is the index, so it must lie between 0 and 3.
        value->SetColor(_Colors[static_cast<size_t>(coinType)]);
    }
    if (platform::Label* title = _TitleLabel.Get()) {
        // A coin type without a name gets an empty title.
        title->SetText(std::string(platform::EnumToName(coinType).value_or("")));
    }
}

}  // namespace dravel::field
