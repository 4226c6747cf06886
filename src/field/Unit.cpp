// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/Unit.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace dravel::field {

// Looks up the unit's body, physics body and sprites once at Awake, so that SetCharColor can tint
// the whole unit from the kept list without searching again.
void Unit::Awake() {
    _Body = gameObject().Find("Body");
    _Rigidbody = gameObject().GetComponent<platform::Rigidbody>();
    SetCharMat();
}

void Unit::SetRandomBodyAngle() {
    const int32_t heading = engine().GetRandom().Range(0, 359);
    SetBodyAngle({0.0f, static_cast<float>(heading), 0.0f});
}

void Unit::SetBodyAngle(glm::vec3 angles) { transform().SetEulerAngles(angles); }

void Unit::SetCharMat() {
    // Emptied first, so that a repeated call rebuilds the list after pictures change instead of
    // adding each sprite twice.
    _CharMat.clear();
    for (platform::Sprite* sprite : gameObject().GetComponentsInChildren<platform::Sprite>(true)) {
        _CharMat.emplace_back(sprite);
    }
}

void Unit::SetCharColor(glm::vec4 color) {
    for (const auto& sprite : _CharMat) {
        if (platform::Sprite* s = sprite.Get()) s->SetColor(color);
    }
}

}  // namespace dravel::field
