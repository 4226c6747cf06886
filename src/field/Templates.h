// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The field's templates: the rocks "Unit/Stone_Lv1" to "Unit/Stone_Lv4", the
// character "User/Char_01", the labels and bars that float over units, the
// hit, death and appearing effects, the loading cover, the two mining
// notices and the buff icon "UI/BuffIcon".

namespace dravel::platform {
class Templates;
}

namespace dravel::field {

void RegisterFieldTemplates(platform::Templates& templates);

}  // namespace dravel::field
