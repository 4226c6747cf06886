// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "data/MyCharData.h"

namespace dravel::data {

// A field added to the record must be copied here and in GetEncryption, or it is lost between the
// twins.
MyCharData::Decryption MyCharData::GetDectryption() const {
    Decryption stored;
    stored._CharCode = _CharCode;
    stored._EnchantCount = _EnchantCount;
    // The nested buff has its own stored type, so it converts itself.
    stored._BuffData = _BuffData.GetDectryption();
    return stored;
}

MyCharData MyCharData::Decryption::GetEncryption() const {
    MyCharData live;
    live._CharCode = _CharCode;
    live._EnchantCount = _EnchantCount;
    live._BuffData = _BuffData.GetEncryption();
    return live;
}

}  // namespace dravel::data
