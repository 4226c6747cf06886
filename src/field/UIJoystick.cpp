// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/UIJoystick.h"

#include <cmath>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"

namespace dravel::field {
namespace {

using platform::GameObject;
using platform::Key;

// Turns a finger, the keys or a pad into one deflection, read from `position`. Press and Release
// handle the finger that holds the stick, while LateUpdate polls the keys, then the pad, then the
// finger, so a later source overwrites an earlier one. All of them set `innerPosition` in screen
// pixels and pass through ApplyMovement, which limits it, derives `position` and places the knob.
// The centre and radius come from Initialize, which has to run again whenever the base ring moves.
void ZeroLocalPosition(GameObject* go) {
    if (go != nullptr) go->GetTransform().SetLocalPosition(glm::vec3(0.0f));
}

}  // namespace

platform::UiCamera UIJoystick::UiCamera() const {
    return platform::UiCamera::From(engine().GetInput());
}

void UIJoystick::OnEnable() {
    if (engine().GetInput().IsHandheld()) isKeyboardEmulation = false;
}

void UIJoystick::LateUpdate() {
    if (isKeyboardEmulation) EmulateKeyboard();
    EmulateGamepad();
    if (!isPressed) return;
    if (const platform::EventSystem* events = platform::EventSystem::Current()) {
        const std::optional<glm::vec2> finger = events->TouchPosition(touchId);
        // A finger lifted while the stick could not hear it (the area was
        // inactive) must not leave the character steering.
        if (!finger) {
            Release();
            return;
        }
        innerPosition = *finger;
    }
    ApplyMovement();
}

void UIJoystick::Initialize() {
    const platform::UiCamera ui = UiCamera();
    const GameObject* base = baseSprite.Get();
    const GameObject& centre = base != nullptr ? *base : gameObject();
    centerPosition = glm::vec2(ui.WorldToScreenPoint(centre.GetTransform().Position()));
    const platform::Sprite* ring =
        base != nullptr ? base->GetComponent<platform::Sprite>() : nullptr;
    const float height =
        ring != nullptr ? ring->Size().y * std::abs(base->GetTransform().LossyScale().y) : 0.0f;
    // The ring's height is in world units, so it is scaled to screen pixels, the unit of
    // `innerPosition`: a height of 2 at 100 pixels per unit gives a radius of 100. With no ring
    // the radius is 0 and the stick cannot deflect.
    radius = height * 0.5f * ui.PixelsPerUnit();
    isInitialized = true;
}

void UIJoystick::OnPress(bool pressed, const platform::PointerEventData& data) {
    if (pressed) {
        if (!isPressed) Press(data);
    } else if (data.touchId == touchId) {
        Release();
    }
}

void UIJoystick::Press(const platform::PointerEventData& data) {
    touchId = data.touchId;
    innerPosition = {data.x, data.y};
    // The ring moves under the finger before Initialize measures it, so the centre equals the
    // touch point and the deflection starts at zero.
    if (GameObject* base = baseSprite.Get()) {
        base->GetTransform().SetPosition(UiCamera().ScreenToWorldPoint({data.x, data.y, 0.0f}));
    }
    Initialize();
    ApplyMovement();
    isPressed = true;
}

void UIJoystick::Release() {
    touchId = kNoTouch;
    // ClearPosition places the knob at the old centre under the finger; ResetSprites must follow
    // to bring both pictures back to their resting place.
    ClearPosition();
    ResetSprites();
    isPressed = false;
    // The keys steer around the resting stick, not around the last finger.
    Initialize();
}

void UIJoystick::ResetSprites() {
    ZeroLocalPosition(baseSprite.Get());
    platform::Sprite* knob = joystickSprite.Get();
    ZeroLocalPosition(knob != nullptr ? &knob->gameObject() : nullptr);
}

void UIJoystick::ApplyMovement() {
    glm::vec2 d = innerPosition - centerPosition;
    if (isNormalize) {
        // The length test also keeps a zero vector out of normalize. With a radius of 100, (300,
        // 400) becomes (60, 80) and so `position` (0.6, 0.8); the square branch would give (100,
        // 100) and (1, 1).
        if (glm::length(d) > radius) d = glm::normalize(d) * radius;
    } else {
        d = glm::clamp(d, glm::vec2(-radius), glm::vec2(radius));
    }
    position = radius > 0.0f ? d / radius : glm::vec2(0.0f);
    innerPosition = centerPosition + d;
    if (platform::Sprite* knob = joystickSprite.Get()) {
        knob->transform().SetPosition(UiCamera().ScreenToWorldPoint({innerPosition, 0.0f}));
    }
}

void UIJoystick::ClearPosition() {
    position = glm::vec2(0.0f);
    innerPosition = centerPosition;
    ApplyMovement();
}

void UIJoystick::Emulate(std::optional<glm::vec2> deflection, bool& lastInput) {
    if (!deflection) {
        // Recentring only on the first frame after input ends keeps an idle source from wiping,
        // frame after frame, what the other source or a finger has set.
        if (lastInput) {
            ClearPosition();
            ResetSprites();
        }
        lastInput = false;
        return;
    }
    if (!isInitialized) Initialize();
    innerPosition = centerPosition + *deflection * radius;
    ApplyMovement();
    lastInput = true;
}

bool UIJoystick::Covered() {
    platform::EventSystem* events = platform::EventSystem::Current();
    if (events == nullptr) return false;
    const GameObject* base = baseSprite.Get();
    const GameObject& rest = base != nullptr ? *base : gameObject();
    const glm::vec3 centre = UiCamera().WorldToScreenPoint(rest.GetTransform().Position());
    const GameObject* top = events->HitTest(engine(), glm::vec2(centre));
    // Hits on this object or its children do not count as cover, and neither does a hit on
    // nothing.
    return top != nullptr && top != &gameObject() && !top->IsChildOf(gameObject());
}

void UIJoystick::EmulateKeyboard() {
    if (!isInitialized) Initialize();
    const platform::Input& input = engine().GetInput();
    const bool up = input.GetKey(Key::W);
    const bool down = input.GetKey(Key::S);
    const bool right = input.GetKey(Key::D);
    const bool left = input.GetKey(Key::A);
    std::optional<glm::vec2> v;
    if ((up || down || right || left) && !Covered()) {
        // Opposite keys cancel to 0 on their axis. W and D together give (1, 1), which the circle
        // limit shortens to about (0.71, 0.71).
        v = glm::vec2{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f),
                      (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
    }
    Emulate(v, lastKeyboardInput);
}

void UIJoystick::EmulateGamepad() {
    // A finger on the stick wins; its release recentres the knob.
    if (isPressed) return;
    const glm::vec2 stick = engine().GetInput().PadStick();
    // A pad resting inside the dead zone leaves the keys their say.
    const bool steering = glm::dot(stick, stick) > kDeadZone && !Covered();
    Emulate(steering ? std::optional(stick) : std::nullopt, lastPadInput);
}

}  // namespace dravel::field
