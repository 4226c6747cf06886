// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A character on the field: the player's own one or a bot named after another
// player. It walks forward by force unless it mines, shows its picture,
// pickaxe and name, and runs the mining cycle that turns time into hits on the
// rock in reach. Only the own character earns coins, wears the profile's
// pickaxe and shows the mining bar.

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/MyEnums.h"
#include "data/Player_DB.h"
#include "field/Stone.h"
#include "field/Unit.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"

namespace dravel::field {

class MiningProgress;

class Player : public Unit {
  public:
    std::string _Nick;
    std::string _CharCode;
    data::MyPlayerState _State = data::MyPlayerState::Move;
    // The rock in reach, set and cleared by the rock's contacts.
    platform::ComponentRef<Stone> _Target;
    float _MoveSpeed = 0.0f;
    platform::ObjectRef _PickaxeObj;
    // Uses left on the equipped pickaxe; -1 never wears.
    std::int32_t _Durability = 0;
    // Hits per second.
    float _MiningSpeed = 0.0f;
    platform::ObjectRef _MiningProgressUI;
    platform::ComponentRef<MiningProgress> _MiningProgress;
    double _MiningPower = 0.0;
    platform::ObjectRef _UserNick;
    std::string _CurrentPickaxeCode;
    // The brain's object, the child "AI".
    platform::ObjectRef _AI;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    // Each placement: joins the roster of the field and starts the brain.
    void Init();
    void SetMoveSpeed();
    void SetMiningSpeed();
    void SetMiningPower(std::string_view pickaxeCode);
    void SetTopViewAngle();
    void SetCharSprite(std::string_view charCode);
    void ShowNick(std::string name);
    void ShowEffect(std::string_view effectCode);
    void EquipPickaxe(std::string_view pickaxeCode);
    // Starts (or restarts, hitting at once) the mining cycle; false with no
    // rock in reach for the own character.
    bool StartMining();
    void StopMining();
    bool CheckMyPlayer() const;
    void LookAtTarget(const platform::GameObject& target);
    void SetRotate(glm::quat rotation);
    void SetRotate(glm::vec3 angles);
    void UseDurability();
    double GetCoinFromMining(data::MyCoinType coinType);
    void ShowGetCoinLabel(double coin);
    void DespawnMiningProgressUI();
    void Die() override;

  private:
    // The own character leaves the field: it is no longer the own one, and
    // the camera stops following its object.
    void StopBeingOwnCharacter();
    void Go();
    void SetBody();
    // Whether the pictures face the other way at the current heading (0 to
    // 180 degrees), worked out again only when the rotation changed.
    bool Mirrored();
    platform::Routine AutoMining();
    // Sound, speed and pickaxe swing after a hit.
    void AfterHit();
    // The coins of one hit for the own character.
    void EarnCoins(data::MyCoinType coinType);
    // The next lower pickaxe after one wore out.
    std::string FallbackPickaxe() const;

    // The character's row of the designer table, looked up again only when
    // the code or the table changed; none without either.
    const data::Player_DBRow* CharRow();

    std::shared_ptr<const data::Player_DB> rowTable_;  // keeps `row_` alive
    std::string rowCode_;
    const data::Player_DBRow* row_ = nullptr;
    // The rotation that Mirrored() was worked out for (none has NaN's bits).
    glm::quat mirroredFor_{NAN, NAN, NAN, NAN};
    bool mirrored_ = false;
    // How the pictures were last turned; nothing else turns them.
    std::optional<bool> bodyMirrored_;
};

}  // namespace dravel::field
