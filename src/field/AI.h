// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The brain of a character, on its child "AI". It walks the character to a
// random rock, faces it and starts mining once the rock is in reach. For bots
// it also varies the mining speed, steers away from projectiles that its
// sensor notices, and after a set time makes the bot leave the field, on the
// spot or by walking into a portal. For the own character it only walks, and
// only while the stick is idle.
//
// The sensor is a circle around the brain, asked of the physics broadphase
// once a frame; projectiles that came into it since the last frame enter it,
// those no longer in it leave. Being no fixture, it never reaches the
// contacts of rocks, portals or other sensors.

#include <glm/glm.hpp>
#include <vector>

#include "data/MyClass.h"
#include "data/MyEnums.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"

namespace dravel::field {

class MyController;
class Player;

class AI : public data::MyClass {
  public:
    // Human notices and dodges projectiles; Auto ignores them.
    data::AIType _Type = data::AIType::Human;
    // A bot that has set off for a portal.
    bool _isGoToPotal = false;
    platform::ComponentRef<Player> _MyPlayer;
    data::PlayerHideType _HideType = data::PlayerHideType::GoToPotal;
    platform::ComponentRef<MyController> _MyController;
    // Where the brain steers: a rock, or a portal when leaving.
    platform::ObjectRef _Target;
    // The bot's current hits per second.
    float _MiningSpeed = 0.0f;
    // Projectiles noticed, in the order noticed.
    std::vector<platform::ObjectRef> _BulletList;
    // Seconds a bot stays on the field.
    float _HideCount = 0.0f;
    // Radius of the sensor, drawn at each placement.
    float _SensorRadius = 0.0f;

    void Awake() override;
    // Senses projectiles, drops a dead target, dodges.
    void Update() override;

    // Each placement of the character: fresh draws and the brain's routines.
    void Init();
    void GetRandomStone();
    MyController* GetMyController();
    void CheckTargetActiveSelf();
    void DodgeBullet();
    // Drops the noticed projectiles that went back to their pool.
    void CheckBulletList();
    void SetRandomMiningSpeed();
    void SetHideCount();
    void SetHideType();
    void SetAIType();
    void RandomAIColliderSize();

    platform::Routine Loop();
    platform::Routine RandomMiningSpeed();
    platform::Routine AutoHide();

  private:
    bool IsMyPlayer() const;
    // A Human bot: the own character and Auto bots ignore projectiles.
    bool NoticesBullets() const;
    // Whether the stick steers `character`, the brain's own character resolved by the caller.
    bool StickInUse(const Player* character);
    // Compares the projectiles in the sensor now with those of the last frame.
    void Sense();
    // A projectile came into the sensor: noticed one time in three.
    void NoticeBullet(platform::GameObject& bullet);
    // One steering step: towards the target (or a fresh rock), mining what is in reach.
    void Steer(Player& character);
    // Sets off for a portal drawn among the controller's portal group.
    void GoToPotal();
    // The offsets of the noticed projectiles, each later one averaged in.
    glm::vec3 BulletOffset() const;
    void TurnAwayFrom(Player& character, glm::vec3 away);

    // Projectiles in the sensor at the last look, noticed or not.
    std::vector<platform::ObjectRef> _InSensor;
    // The lists of a look, their room kept between looks.
    std::vector<platform::Collider*> touching_;
    std::vector<platform::ObjectRef> seen_;
};

}  // namespace dravel::field
