// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/AI.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "data/G2U.h"
#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "field/Bullet.h"
#include "field/MainSceneMgr.h"
#include "field/MyController.h"
#include "field/Player.h"
#include "field/Stone.h"
#include "field/StoneMgr.h"
#include "platform/engine/Engine.h"
#include "platform/io/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

namespace dravel::field {
namespace {

using platform::GameObject;

// Pace of the steering loop while walking, and while mining or steered by the stick.
constexpr double kSteerWait = 0.01;
constexpr double kIdleWait = 0.1;
constexpr float kSensorMin = 3.0f;
constexpr float kSensorMax = 8.0f;
// Bounds of the draw in SetRandomMiningSpeed only. A faster table speed still wins there, so a bot
// can end above the upper bound.
constexpr float kBotSpeedMin = 0.3f;
constexpr float kBotSpeedMax = 10.0f;

// The character's mining speed from the table; 0 when its row is missing.
float TableMiningSpeed(const Player& character) {
    // The 0 returned here never becomes a bot's speed: the caller takes the larger of this value
    // and a draw that starts at kBotSpeedMin.
    if (character._CharCode.empty() || !data::G2U::_Player_DB) return 0.0f;
    const data::Player_DBRow* row = data::G2U::_Player_DB->GetRow(character._CharCode);
    return row ? row->_Mining_Speed : 0.0f;
}

// Matches by id. A raw pointer given as the second argument is wrapped in a reference first.
bool Holds(const std::vector<platform::ObjectRef>& list, const platform::ObjectRef& object) {
    return std::any_of(list.begin(), list.end(),
                       [&](const platform::ObjectRef& r) { return r.Id() == object.Id(); });
}

}  // namespace

// The brain sits below its character, so the Player is sought among the parents. The other methods
// check the reference on each use and do nothing without it.
void AI::Awake() { _MyPlayer = gameObject().GetComponentInParent<Player>(); }

// The draws come before the routines start, because AutoHide reads _HideCount as its wait and
// _HideType after it. The old routines are stopped first, so that a countdown left from the last
// placement cannot end this one.
void AI::Init() {
    _Target.Reset();
    _isGoToPotal = false;
    // Projectiles seen before the character last left the field are stale.
    _BulletList.clear();
    // With this list empty, a projectile already inside the circle counts as newly arrived at the
    // next look and gets its own draw.
    _InSensor.clear();
    RandomAIColliderSize();
    SetHideType();
    SetAIType();
    SetHideCount();
    SetRandomMiningSpeed();
    for (const char* name : {"Loop", "RandomMiningSpeed", "AutoHide"}) StopRoutine(name);
    StartRoutine("Loop", Loop());
    StartRoutine("RandomMiningSpeed", RandomMiningSpeed());
    StartRoutine("AutoHide", AutoHide());
    if (Player* character = _MyPlayer.Get()) character->SetRotate(glm::vec3(0.0f));  // heading 0
}

void AI::Update() {
    // Sensing comes first, so a projectile noticed in this frame is also dodged in this frame.
    Sense();
    CheckTargetActiveSelf();
    DodgeBullet();
}

void AI::GetRandomStone() {
    const StoneMgr* stones = StoneMgr::Singleton;
    if (stones == nullptr || stones->_CurrentStoneList.empty()) return;
    // Range takes in both ends, so the upper end is the last index: five rocks give draws from 0
    // to 4. An empty list has returned above, where this would be -1, and leaves _Target as it
    // was.
    const auto last = static_cast<std::int32_t>(stones->_CurrentStoneList.size()) - 1;
    _Target = stones->_CurrentStoneList[static_cast<size_t>(engine().GetRandom().Range(0, last))];
}

MyController* AI::GetMyController() {
    // Only a successful lookup is kept. While there is no controller, each call searches again, so
    // one added later is still found.
    if (MyController* cached = _MyController.Get()) return cached;
    const Player* character = _MyPlayer.Get();
    _MyController = character ? character->gameObject().GetComponent<MyController>() : nullptr;
    return _MyController.Get();
}

void AI::CheckTargetActiveSelf() {
    // The test looks at the whole hierarchy, so a target hidden through a parent is dropped as
    // well. Steer draws a rock when it finds no target.
    if (!_Target.ActiveInHierarchy()) _Target.Reset();
}

void AI::DodgeBullet() {
    if (_BulletList.empty()) return;
    CheckBulletList();
    // Giving up the rock makes Steer draw another one later. A bot on its way out keeps its portal
    // through the dodge.
    if (!_isGoToPotal) _Target.Reset();
    Player* character = _MyPlayer.Get();
    if (character == nullptr) return;
    character->StopMining();
    // The offset points from the brain to the projectiles, so its negative points away: one at x
    // +3 gives a heading towards x -3.
    TurnAwayFrom(*character, -BulletOffset());
}

void AI::CheckBulletList() {
    std::erase_if(_BulletList,
                  [](const platform::ObjectRef& b) { return !b.ActiveInHierarchy(); });
}

void AI::SetRandomMiningSpeed() {
    Player* character = _MyPlayer.Get();
    if (character == nullptr || character->CheckMyPlayer()) return;
    const float drawn = engine().GetRandom().Range(kBotSpeedMin, kBotSpeedMax);
    // The table speed is a floor under the draw: with 2 in the table, a draw of 0.5 gives 2 and a
    // draw of 7 gives 7.
    _MiningSpeed = std::max(TableMiningSpeed(*character), drawn);
    character->_MiningSpeed = _MiningSpeed;
}

void AI::SetHideCount() {
    _HideCount =
        data::SimpleScript::RangeConvertToFloat(data::MyUtil::GetConfigDB()._User_Hide_Count);
}

void AI::SetHideType() {
    _HideType = engine().GetRandom().Range(0, 1) == 0 ? data::PlayerHideType::GoToPotal
                                                      : data::PlayerHideType::Die;
}

void AI::SetAIType() {
    // One of the four equally likely values gives Auto, so about three bots in four react to
    // projectiles.
    _Type = engine().GetRandom().Range(0, 3) == 0 ? data::AIType::Auto : data::AIType::Human;
}

void AI::RandomAIColliderSize() {
    _SensorRadius = engine().GetRandom().Range(kSensorMin, kSensorMax);
}

platform::Routine AI::Loop() {
    for (;;) {
        const Player* character = _MyPlayer.Get();
        if (StickInUse(character)) {
            // Dropping the target here means that a fresh rock is drawn once the stick is
            // released, instead of a return to the one chosen before.
            _Target.Reset();
            co_await platform::WaitSeconds(kIdleWait);
            continue;
        }
        if (character != nullptr && character->_State == data::MyPlayerState::Mining) {
            co_await platform::WaitSeconds(kIdleWait);
            continue;
        }
        // The character is resolved again after this wait, because the pointer taken at the top of
        // the pass may be stale by then.
        co_await platform::WaitSeconds(kSteerWait);
        // The stick may have been taken up during the wait: it steers then.
        Player* walker = _MyPlayer.Get();
        if (walker != nullptr && !StickInUse(walker)) Steer(*walker);
    }
}

platform::Routine AI::RandomMiningSpeed() {
    for (;;) {
        co_await platform::WaitSeconds(engine().GetRandom().Range(1, 9));
        SetRandomMiningSpeed();
    }
}

// The wait is read once at the start, so a later change of _HideCount does not move a countdown
// under way. The own character also waits, but is left alone afterwards.
platform::Routine AI::AutoHide() {
    co_await platform::WaitSeconds(_HideCount);
    Player* character = _MyPlayer.Get();
    if (character == nullptr || IsMyPlayer()) co_return;
    if (_HideType == data::PlayerHideType::Die) {
        platform::Log::Write("Bot " + character->_Nick + " leaves the field");
        character->Die();
        co_return;
    }
    platform::Log::Write("Bot " + character->_Nick + " walks to a portal to leave");
    GoToPotal();
}

bool AI::IsMyPlayer() const {
    const Player* character = _MyPlayer.Get();
    return character != nullptr && character->CheckMyPlayer();
}

bool AI::NoticesBullets() const { return _Type == data::AIType::Human && !IsMyPlayer(); }

bool AI::StickInUse(const Player* character) {
    // This test stands before the controller lookup, so bots never search for a controller.
    if (character == nullptr || !character->CheckMyPlayer()) return false;
    const MyController* controller = GetMyController();
    return controller != nullptr && controller->_ControllStart;
}

void AI::Sense() {
    // Only projectiles matter, and only to a Human bot: nobody else looks.
    if (!NoticesBullets()) return;
    const platform::PhysicsWorld* physics = platform::PhysicsWorld::Of(gameObject());
    if (physics == nullptr) return;
    // The look is built in the spare list while _InSensor still holds the last one, as arrivals
    // are found by comparing the two.
    std::vector<platform::ObjectRef>& now = seen_;
    now.clear();
    const uint16_t projectiles = platform::PhysicsWorld::LayerMask(Bullet::kLayer);
    physics->OverlapCircle(transform().Position(), _SensorRadius, projectiles, touching_);
    for (platform::Collider* c : touching_) {
        GameObject& other = c->gameObject();
        // An object with several colliders in the circle is entered once, so it gets one draw and
        // not one per collider.
        if (other.Tag() == Bullet::kTag && !Holds(now, &other)) now.emplace_back(&other);
    }
    touching_.clear();  // no pointer is kept to the next frame
    // Noticed projectiles are all in the sensor: those no longer in it leave it.
    std::erase_if(_BulletList, [&](const platform::ObjectRef& b) { return !Holds(now, b); });
    for (const platform::ObjectRef& seen : now) {
        if (!Holds(_InSensor, seen)) NoticeBullet(*seen.Get());
    }
    // This has to stay last: swapped earlier, the list would be compared with itself and nothing
    // would count as arriving. The old list becomes the spare for the next look.
    _InSensor.swap(now);
}

void AI::NoticeBullet(GameObject& bullet) {
    // The draw is made once per arrival. A projectile that goes unnoticed stays so until it leaves
    // the circle and comes in again.
    if (engine().GetRandom().Range(0, 2) == 0) _BulletList.emplace_back(&bullet);
}

void AI::Steer(Player& character) {
    if (const GameObject* target = _Target.Get()) {
        character.LookAtTarget(*target);
    } else {
        // This step only picks the rock; the character turns to it in the next one.
        GetRandomStone();
    }
    // This is the character's own target, not the brain's _Target above.
    if (character._Target) character.StartMining();
}

void AI::GoToPotal() {
    // From here on DodgeBullet no longer clears _Target.
    _isGoToPotal = true;
    const MainSceneMgr* mgr = MainSceneMgr::Singleton;
    const GameObject* portals = mgr ? mgr->_Potal.Get() : nullptr;
    if (portals == nullptr || portals->ChildCount() == 0) return;
    const auto last = static_cast<std::int32_t>(portals->ChildCount()) - 1;
    _Target = portals->Child(static_cast<size_t>(engine().GetRandom().Range(0, last)));
}

glm::vec3 AI::BulletOffset() const {
    const glm::vec3 here = transform().Position();
    glm::vec3 sum(0.0f);
    size_t added = 0;
    for (const platform::ObjectRef& bullet : _BulletList) {
        const GameObject* b = bullet.Get();
        if (b == nullptr) continue;
        sum += b->GetTransform().Position() - here;
        // Each later offset is averaged with the running result, so the last ones weigh most: x
        // offsets 4, 2 and 6 give 4, then 3, then 4.5, where a plain mean would be 4.
        if (++added >= 2) sum /= 2.0f;
    }
    return sum;
}

void AI::TurnAwayFrom(Player& character, glm::vec3 away) {
    // Only the heading about the vertical axis counts, so the look is taken on the ground plane.
    const glm::vec3 flat(away.x, 0.0f, away.z);
    // A zero vector cannot be normalized. It arises when no projectile is left in the list or when
    // the offsets cancel out on the ground plane; the heading then stays.
    if (flat == glm::vec3(0.0f)) return;
    const float draw = static_cast<float>(engine().GetRandom().Range(-10, 9));
    // Draws from -10 to 0 clamp to 0 and turn nothing, so 9 of the 20 values turn the character.
    // In a frame of 0.02 seconds a draw of 9 covers 0.18 of the way and a draw of 5 covers 0.1.
    const float t = std::clamp(draw * engine().GetClock().DeltaTime(), 0.0f, 1.0f);
    const glm::quat look = glm::quatLookAtLH(glm::normalize(flat), glm::vec3(0.0f, 1.0f, 0.0f));
    character.SetRotate(glm::slerp(transform().Rotation(), look, t));
}

}  // namespace dravel::field
