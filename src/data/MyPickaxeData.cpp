// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "data/MyPickaxeData.h"

namespace dravel::data {

// Durability is copied as it is, so the -1 of a pickaxe that never wears survives storage.
MyPickaxeData::Decryption MyPickaxeData::GetDectryption() const {
    Decryption stored;
    stored._PickaxeCode = _PickaxeCode;
    stored._EnchantCount = _EnchantCount;
    stored._Durability = _Durability;
    return stored;
}

// Must mirror GetDectryption: a field left out here would come back from the store with its
// default value.
MyPickaxeData MyPickaxeData::Decryption::GetEncryption() const {
    MyPickaxeData live;
    live._PickaxeCode = _PickaxeCode;
    live._EnchantCount = _EnchantCount;
    live._Durability = _Durability;
    return live;
}

}  // namespace dravel::data
