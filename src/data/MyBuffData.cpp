// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "data/MyBuffData.h"

namespace dravel::data {

// Copies by hand because the twins are unrelated types: a new field belongs here, in GetEncryption
// and in both Fields() lists.
MyBuffData::Decryption MyBuffData::GetDectryption() const {
    Decryption stored;
    stored._BuffType = _BuffType;
    stored._LateBuffTime = _LateBuffTime;
    return stored;
}

// Values pass unchanged, so a round trip compares equal.
MyBuffData MyBuffData::Decryption::GetEncryption() const {
    MyBuffData live;
    live._BuffType = _BuffType;
    live._LateBuffTime = _LateBuffTime;
    return live;
}

}  // namespace dravel::data
