// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The floating stick that steers the own character. The object carries an
// invisible touch area under every screen; a finger pressed there brings the
// base ring under it, dragging moves the knob, and `position` reports the
// deflection, each component from -1 to 1, limited to a circle (isNormalize)
// or to a square of the stick's radius, half the base ring's height. Only the
// finger that pressed first steers. On devices that are not handheld W, A, S
// and D drive the stick as well; a gamepad's left stick drives it on any
// device, as if a finger pushed the knob that far, so the limit and the dead
// zone are the same. A held finger wins over the pad, the pad over the keys.
// Keys and pad steer only while a finger could reach the stick: a screen over
// the stick's resting place (a shop, the menu) takes them from the field.

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

#include "data/MyClass.h"
#include "platform/render/UiCamera.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/Sprite.h"

namespace dravel::field {

class UIJoystick : public data::MyClass {
  public:
    // The touch id while no finger holds the stick.
    static constexpr std::int32_t kNoTouch = -10;
    // Squared deflections up to this do not steer (about 0.032 of full stick).
    static constexpr float kDeadZone = 0.001f;

    platform::ComponentRef<platform::Sprite> joystickSprite;  // the knob
    platform::ObjectRef baseSprite;                           // the base ring
    // The deflection, each component from -1 to 1; (0, 0) at rest.
    glm::vec2 position{0.0f};
    // True: limited to a circle of `radius`; false: each axis on its own.
    bool isNormalize = true;
    bool isKeyboardEmulation = true;
    // Whether a key moved the stick in the previous frame.
    bool lastKeyboardInput = false;
    // Whether the gamepad moved the stick in the previous frame.
    bool lastPadInput = false;
    std::int32_t touchId = kNoTouch;
    bool isPressed = false;
    bool isInitialized = false;
    // Screen pixels: where the knob should be, and the stick's centre.
    glm::vec2 innerPosition{0.0f};
    glm::vec2 centerPosition{0.0f};
    // Screen pixels: the largest deflection.
    float radius = 0.0f;

    void OnEnable() override;
    void LateUpdate() override;
    void OnPress(bool pressed, const platform::PointerEventData& data) override;

    // Takes the centre and the radius from the base ring where it stands now.
    void Initialize();
    // Limits the knob to the stick, sets `position` and places the knob.
    void ApplyMovement();
    void ClearPosition();
    void EmulateKeyboard();
    void EmulateGamepad();

  private:
    void Press(const platform::PointerEventData& data);
    void Release();
    // Puts the base ring and the knob back where the stick rests.
    void ResetSprites();
    // Pushes the knob by `deflection` (a unit square's) around the resting
    // centre, or, with none, recentres it once after `lastInput`.
    void Emulate(std::optional<glm::vec2> deflection, bool& lastInput);
    // Whether something other than the stick's own area is topmost at its resting centre.
    bool Covered();
    platform::UiCamera UiCamera() const;
};

}  // namespace dravel::field
