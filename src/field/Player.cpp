// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/Player.h"

#include <algorithm>
#include <cstring>

#include "data/G2U.h"
#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "data/UserMgr.h"
#include "field/AI.h"
#include "field/GetCoinInfo.h"
#include "field/MainSceneMgr.h"
#include "field/MiningProgress.h"
#include "field/MyController.h"
#include "field/PlayerMgr.h"
#include "field/RowCode.h"
#include "field/Stone.h"
#include "field/UserName.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectPool.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace dravel::field {
namespace {

using data::MyUtil;
using data::SimpleScript;
using data::UserMgr;
using platform::GameObject;

// Moves a character, turns its pictures to suit its heading and runs its mining cycle.
// LateUpdate() pushes the body forward while `_Go` is set, and FixedUpdate() mirrors the pictures.
// StartMining() clears `_Go` and starts the routine AutoMining(), which hits the rock, wears the
// pickaxe, pays the own character and then waits out an interval; StopMining() hands control back
// to walking. Much of the code branches on CheckMyPlayer(), so the scene manager's `_MyUnit` has
// to be set before calls such as EquipPickaxe(). Bots share the same cycle without touching the
// profile.
platform::ObjectPool* WorldUIPool() {
    return MainSceneMgr::Singleton ? MainSceneMgr::Singleton->_WorldUIPool.Get() : nullptr;
}

platform::ObjectPool* UnitPool() {
    return MainSceneMgr::Singleton ? MainSceneMgr::Singleton->_UnitPool.Get() : nullptr;
}

}  // namespace

void Player::Awake() {
    Unit::Awake();
    // Kept because both Init() and Die() reach the brain through this reference.
    _AI = gameObject().Find("AI");
}

void Player::Start() {
    _State = data::MyPlayerState::Move;
    SetMoveSpeed();
    SetTopViewAngle();
    SetMiningSpeed();
}

// Comes last in a placement, after name, code, pickaxe and position are set, because it lets the
// brain loose on the character. The roster entry is added without looking for an existing one, so
// a character has to leave through Die() before it is placed again.
void Player::Init() {
    if (PlayerMgr* mgr = PlayerMgr::Singleton) mgr->_CurrentPlayerList.emplace_back(this);
    // A pooled object can still hold the rock, state and halted walk of its previous use.
    _Target.Reset();
    _Go = true;
    _State = data::MyPlayerState::Move;
    if (AI* brain = _AI ? _AI->GetComponent<AI>() : nullptr) brain->Init();
}

void Player::LateUpdate() { Go(); }

void Player::FixedUpdate() { SetBody(); }

void Player::SetMoveSpeed() {
    // Without a row the speed keeps its previous value.
    if (const data::Player_DBRow* row = CharRow()) _MoveSpeed = row->_Move_Speed;
}

void Player::SetMiningSpeed() {
    if (const data::Player_DBRow* row = CharRow()) _MiningSpeed = row->_Mining_Speed;
}

// Both the table pointer and the code are compared, so a reloaded table or a changed character
// leads to a new lookup. A code with no row is remembered as well: the null result is returned
// without searching again.
const data::Player_DBRow* Player::CharRow() {
    if (_CharCode.empty() || data::G2U::_Player_DB == nullptr) return nullptr;
    if (rowTable_ != data::G2U::_Player_DB || rowCode_ != _CharCode) {
        rowTable_ = data::G2U::_Player_DB;
        rowCode_ = _CharCode;
        row_ = rowTable_->GetRow(_CharCode);
    }
    return row_;
}

void Player::SetMiningPower(std::string_view pickaxeCode) {
    _MiningPower = static_cast<double>(MyUtil::GetMiningPower(pickaxeCode));
}

void Player::SetTopViewAngle() {
    GameObject* body = _Body.Get();
    if (body == nullptr) return;
    for (const char* part : {"Char", "PickPos"}) {
        if (GameObject* child = body->Find(part)) {
            platform::Transform& t = child->GetTransform();
            t.SetLocalEulerAngles({-45.0f, 0.0f, 0.0f});
            const glm::vec3 scale = t.LocalScale();
            // Multiplies the current scale rather than setting a fixed one, so calls add up: a
            // depth of 1 becomes 1.5, and a second call would make it 2.25.
            t.SetLocalScale({scale.x, scale.y, scale.z * 1.5f});
        }
    }
}

void Player::SetCharSprite(std::string_view charCode) {
    GameObject* pictures = gameObject().Find("Body/Char");
    if (pictures == nullptr) return;
    // Everything is hidden first, so a code without a matching picture leaves the character with
    // none showing.
    SimpleScript::AllHideChildObj(*pictures);
    if (GameObject* picture = pictures->Find(charCode)) picture->SetActive(true);
}

void Player::ShowNick(std::string name) {
    // Copied here because `name` is moved into the label further down.
    _Nick = name;
    // The label is made once and reused. Die() merely hides it, and the activation at the end
    // brings it back.
    if (!_UserNick)
        _UserNick = SimpleScript::MakeObjectWithParent("UI/UserName", MyUtil::GetWorldUI());
    GameObject* label = _UserNick.Get();
    if (label == nullptr) return;
    if (auto* userName = label->GetComponent<UserName>())
        userName->SetUser(&gameObject(), std::move(name));
    label->SetActive(true);
}

void Player::ShowEffect(std::string_view effectCode) {
    SimpleScript::MakeObjectWithParent("Effect/" + std::string(effectCode), transform().Position());
}

// Shows the pickaxe and loads its power and durability, from the profile for the own character and
// from made-up values for a bot. An empty code stands for the first pickaxe.
void Player::EquipPickaxe(std::string_view pickaxeCode) {
    const std::string code = pickaxeCode.empty() ? "Pickaxe_01" : std::string(pickaxeCode);
    const bool mine = CheckMyPlayer();
    UserMgr* profile = UserMgr::Singleton;
    if (mine && profile != nullptr) {
        const auto& owned = profile->_PickaxeDataList;
        const auto found = std::find_if(owned.begin(), owned.end(),
                                        [&](const auto& p) { return p._PickaxeCode == code; });
        // A pickaxe the profile does not own leaves the current index where it was.
        if (found != owned.end()) {
            profile->_CurrentPickaxeIndex = static_cast<std::int32_t>(found - owned.begin());
        }
    }
    if (GameObject* holder = gameObject().Find("Body/PickPos")) {
        SimpleScript::AllHideChildObj(*holder);
        _PickaxeObj = holder->Find(code);
        if (GameObject* pickaxe = _PickaxeObj.Get()) pickaxe->SetActive(true);
    }
    if (mine) {
        SetMiningPower(code);
        // Without a record `_Durability` keeps its earlier value, unless the first pickaxe's rule
        // below replaces it.
        if (const data::MyPickaxeData* record = MyUtil::GetMyPickaxeData(code)) {
            _Durability = record->_Durability;
        }
    } else {
        // The power has to differ from zero, or AutoMining() would end before the first hit. Its
        // size earns nothing in the mining cycle, since that pays the own character alone.
        _MiningPower = static_cast<double>(0.01f);
        _Durability = engine().GetRandom().Range(10, 1499);
    }
    // Placed after both branches so that it overrides the stored or random number; -1 makes
    // UseDurability() return at once.
    if (code == "Pickaxe_01") _Durability = -1;
    _CurrentPickaxeCode = code;
    if (MainSceneMgr* mgr = MainSceneMgr::Singleton) mgr->ReloadDurabilityInfo();
}

// The own character is turned away without a rock, while a bot passes and its AutoMining() ends by
// itself when it finds no target.
bool Player::StartMining() {
    const bool mine = CheckMyPlayer();
    if (mine && !_Target) {
        GameObject* mainUI = MyUtil::GetMainUI();
        // The child's name serves as the mark that a notice is already up, which keeps repeated
        // attempts from stacking notices. The new object is renamed below so that this search
        // finds it.
        if (mainUI != nullptr && mainUI->Find("NoStone") == nullptr) {
            if (GameObject* notice = SimpleScript::MakeObjectWithParent("UI/NoStone", mainUI)) {
                notice->SetName("NoStone");
            }
        }
        return false;
    }
    _State = data::MyPlayerState::Mining;
    _Go = false;
    if (mine) {
        // A restart may still have a bar out. It goes back to the pool first, because the
        // references below are about to be overwritten and nothing here could return it
        // afterwards.
        DespawnMiningProgressUI();
        if (platform::ObjectPool* pool = WorldUIPool()) {
            if (GameObject* bar = pool->Spawn("Unit/MiningProgress_01")) {
                bar->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
                _MiningProgressUI = bar;
                _MiningProgress = bar->GetComponent<MiningProgress>();
                if (MiningProgress* progress = _MiningProgress.Get())
                    progress->SetTarget(&gameObject());
            }
        }
    }
    // The old cycle is stopped first so that two of them do not hit the rock side by side.
    StopRoutine("AutoMining");
    StartRoutine("AutoMining", AutoMining());
    return true;
}

void Player::StopMining() {
    // Lets callers ask at any time: a character that is not mining keeps its `_Go` and state
    // untouched.
    if (_State != data::MyPlayerState::Mining) return;
    DespawnMiningProgressUI();
    _State = data::MyPlayerState::Move;
    _Go = true;
    StopRoutine("AutoMining");
}

bool Player::CheckMyPlayer() const {
    const MainSceneMgr* mgr = MainSceneMgr::Singleton;
    return mgr != nullptr && mgr->_MyUnit.Is(this);
}

void Player::LookAtTarget(const GameObject& target) {
    // Looking at a higher or lower point would tilt the character, so the next line keeps the turn
    // around y and drops the rest.
    transform().LookAt(target.GetTransform().Position());
    transform().SetEulerAngles({0.0f, transform().EulerAngles().y, 0.0f});
}

void Player::SetRotate(glm::quat rotation) {
    transform().SetRotation(rotation);
    transform().SetEulerAngles({0.0f, transform().EulerAngles().y, 0.0f});
}

void Player::SetRotate(glm::vec3 angles) { transform().SetEulerAngles({0.0f, angles.y, 0.0f}); }

// Wears the pickaxe by one hit and swaps it on the hit after it reaches 0. Starting from 2, the
// first hit leaves 1, the second leaves 0, and the third equips the fallback without wearing that
// one.
void Player::UseDurability() {
    if (_Durability == -1) return;
    const bool mine = CheckMyPlayer();
    if (_Durability > 0) {
        _Durability = std::max(_Durability - 1, 0);
        // Mirrors the count into the profile's record, which EquipPickaxe() reads back when this
        // pickaxe is taken up again.
        if (mine) MyUtil::GetCurrentPickaxeData()._Durability = _Durability;
        return;
    }
    if (mine) SimpleScript::MakeObjectWithParent("UI/DownPickaxe", MyUtil::GetMainUI());
    EquipPickaxe(FallbackPickaxe());
}

std::string Player::FallbackPickaxe() const {
    // A code without a number counts as 1, and the result does not drop below 1. From number 5 the
    // search starts at 4; a profile that owns 2 but neither 4 nor 3 ends at 2, whereas a bot takes
    // 4 directly.
    std::int32_t number = std::max(RowNumber(_CurrentPickaxeCode).value_or(1) - 1, 1);
    // The own character steps down to a pickaxe the profile owns; every
    // profile owns the first one.
    if (CheckMyPlayer()) {
        while (number > 1 && MyUtil::GetMyPickaxeData(PickaxeCode(number)) == nullptr) --number;
    }
    return PickaxeCode(number);
}

// Coins are exchange rate times power, divided by the coin's price and scaled by a random factor
// from 0.2 to 1. With rate 2, power 0.5 and price 4 the base is 0.25; a factor of 0.6 makes it
// 0.15, and the power buff doubles that to 0.3. The negated price test also catches NaN, which a
// plain "at most zero" test would let through.
double Player::GetCoinFromMining(data::MyCoinType coinType) {
    const double power = _MiningPower;
    if (power == 0.0) return 0.0;
    const UserMgr* profile = UserMgr::Singleton;
    const MainSceneMgr* mgr = MainSceneMgr::Singleton;
    if (profile == nullptr || mgr == nullptr) return 0.0;
    const double price = mgr->_CoinExchangeRate.Holding(coinType);
    // No price yet (or a broken one) earns nothing rather than infinite coins.
    if (!(price > 0.0)) return 0.0;
    double r = static_cast<double>(profile->_CrystalExchangeRate) * power;
    r = r / price;
    r = r * static_cast<double>(engine().GetRandom().Range(0.2f, 1.0f));
    if (CheckMyPlayer() && MyUtil::CheckCurrentBuff(data::MyBuffType::MiningPowerUp)) r = r + r;
    return r;
}

void Player::ShowGetCoinLabel(double coin) {
    platform::ObjectPool* pool = WorldUIPool();
    GameObject* label = pool ? pool->Spawn("UI/GetCoinInfo") : nullptr;
    if (label == nullptr) return;
    platform::Random& random = engine().GetRandom();
    // The scatter of up to half a unit along x and z keeps the labels of successive hits from
    // covering one another.
    const float dx = random.Range(-0.5f, 0.5f);
    const float dz = random.Range(-0.5f, 0.5f);
    label->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
    label->GetTransform().SetPosition(transform().Position() + glm::vec3(dx, 0.0f, dz));
    const Stone* target = _Target.Get();
    // With no rock in reach any more, the stage's coin type stands in.
    const data::MyCoinType coinType =
        target ? target->_CoinType : UserMgr::Singleton->_StageCoinType;
    if (auto* info = label->GetComponent<GetCoinInfo>()) info->ShowGetCoin(coinType, coin);
}

void Player::DespawnMiningProgressUI() {
    GameObject* bar = _MiningProgressUI.Get();
    if (bar != nullptr) {
        if (platform::ObjectPool* pool = WorldUIPool()) pool->Despawn(*bar);
    }
    // Cleared even when no pool was there to take the bar, so that AutoMining() stops writing
    // progress to it. A call with no bar out changes nothing.
    _MiningProgressUI.Reset();
    _MiningProgress.Reset();
}

// Takes the character off the field and strips what belonged to this use of the object, since the
// pool may hand it out again. The steps after the despawn still work on the same object.
void Player::Die() {
    if (GameObject* brain = _AI.Get()) {
        // The brain's routines must not go on steering a character that has left.
        for (platform::Component* part : brain->Components()) part->StopAllRoutines();
    }
    if (PlayerMgr* mgr = PlayerMgr::Singleton) {
        std::erase_if(mgr->_CurrentPlayerList, [this](const auto& p) { return p.Is(this); });
    }
    const bool mine = CheckMyPlayer();
    if (platform::ObjectPool* pool = UnitPool()) pool->Despawn(gameObject());
    // The controller is added for the own character alone; left in place, it would let the
    // joystick steer a later bot.
    if (MyController* controller = gameObject().GetComponent<MyController>()) {
        gameObject().RemoveComponent(*controller);
    }
    if (mine) StopBeingOwnCharacter();
    DespawnMiningProgressUI();
    if (GameObject* label = _UserNick.Get()) label->SetActive(false);
}

void Player::StopBeingOwnCharacter() {
    MainSceneMgr::Singleton->_MyUnit.Reset();
    // The pooled object may come back as a bot: the camera stays where the
    // character left until the next own character is placed.
    platform::Camera* camera = platform::Camera::Main(engine().GetWorld());
    // Released just when it follows this object, so a camera already given another target keeps
    // it.
    if (camera != nullptr && camera->Target() == &gameObject()) camera->SetTarget(nullptr);
}

void Player::Go() {
    // Read afresh from the row so that the buff applies to the base speed: 4 becomes 5 in each
    // frame instead of growing to 6.25 in the next.
    SetMoveSpeed();
    if (CheckMyPlayer() && MyUtil::CheckCurrentBuff(data::MyBuffType::MoveSpeedUp)) {
        _MoveSpeed = _MoveSpeed + _MoveSpeed * 0.25f;
    }
    platform::Rigidbody* body = _Rigidbody.Get();
    if (body == nullptr) return;
    body->SetKinematic(false);
    // Clearing the velocity keeps the pushes of successive frames from adding up, and it makes a
    // character with `_Go` unset stand still instead of drifting on.
    body->SetVelocity(glm::vec3(0.0f));
    if (_Go) {
        // At speed 4 and a frame of 0.02 seconds the push is 80.
        const float push = _MoveSpeed * engine().GetClock().DeltaTime() * 1000.0f;
        body->AddForce(transform().Forward() * push);
    }
}

void Player::SetBody() {
    const bool mirrored = Mirrored();
    // `bodyMirrored_` starts empty, which equals neither value, so the first call gets past this
    // test. It is set after the scale is written, so a body that is missing now is tried again
    // next time.
    if (bodyMirrored_ == mirrored) return;
    GameObject* body = _Body.Get();
    if (body == nullptr) return;
    body->GetTransform().SetLocalScale({mirrored ? -1.0f : 1.0f, 1.0f, 1.0f});
    bodyMirrored_ = mirrored;
}

bool Player::Mirrored() {
    const glm::quat rotation = transform().Rotation();
    // Compared bit for bit: a zero that changes sign can change the heading's.
    if (std::memcmp(&rotation, &mirroredFor_, sizeof rotation) != 0) {
        mirroredFor_ = rotation;
        const float heading = platform::Transform::QuatToEuler(rotation).y;
        // A heading of exactly 0 is not mirrored and 180 is: 90 gives true, 270 gives false.
        mirrored_ = heading > 0.0f && heading <= 180.0f;
    }
    return mirrored_;
}

void Player::AfterHit() {
    if (GameObject* pickaxe = _PickaxeObj.Get()) {
        // Switching the object off and on restarts its swing.
        pickaxe->SetActive(false);
        pickaxe->SetActive(true);
    }
    const glm::vec3 here = transform().Position();
    const platform::Camera* camera = platform::Camera::Main(engine().GetWorld());
    // Without a camera the sound is heard from the character's own position.
    const glm::vec3 listener = camera ? camera->transform().Position() : here;
    if (CheckMyPlayer()) {
        // Starts again from the row's speed so that the buff does not compound over hits. A speed
        // of 2 becomes 2.5, which shortens the interval in AutoMining() from 0.5 to 0.4 seconds.
        SetMiningSpeed();
        engine().Sound().PlayAt("Mining_01", here, listener);
        if (MyUtil::CheckCurrentBuff(data::MyBuffType::MiningSpeedUp)) {
            _MiningSpeed = _MiningSpeed * 0.25f + _MiningSpeed;
        }
    } else {
        engine().Sound().PlayAt("Mining_03", here, listener);
    }
}

void Player::EarnCoins(data::MyCoinType coinType) {
    const double coin = GetCoinFromMining(coinType);
    // The profile is credited before the panels reload, so that they show the new balance.
    UserMgr::Singleton->GetCoin(coinType, coin);
    ShowGetCoinLabel(coin);
    MainSceneMgr::Singleton->ReloadMyInfoUI();
    MainSceneMgr::Singleton->ReloadDurabilityInfo();
}

// One pass of the outer loop is one hit followed by its waiting time; the inner loop runs once a
// frame until that time is over or the rock is gone. Each exit goes through StopMining(), so the
// character walks again.
platform::Routine Player::AutoMining() {
    const Stone* first = _Target.Get();
    // Held apart from `_Target`, which can be cleared while the rock still stands; the inner loop
    // has to tell the two cases apart.
    const platform::ObjectRef rock = first ? &first->gameObject() : nullptr;
    for (;;) {
        Stone* target = _Target.Get();
        if (_MiningPower == 0.0 || target == nullptr) {
            StopMining();
            co_return;
        }
        // Read before the hit, so that the payment does not depend on what the hit does to the
        // rock.
        const data::MyCoinType coinType = target->_CoinType;
        LookAtTarget(target->gameObject());
        target->Hit();
        // Comes before the payment: on the hit that swaps a worn pickaxe, the coins are worked out
        // with the fallback's power.
        UseDurability();
        if (CheckMyPlayer()) EarnCoins(coinType);
        AfterHit();
        // Worked out after AfterHit(), which has just refreshed the own character's speed, so a
        // buff that starts or ends counts from this interval on. Two hits per second give 0.5
        // seconds.
        const float interval = 1.0f / _MiningSpeed;
        float elapsed = 0.0f;
        for (;;) {
            // Tested ahead of the elapsed time, so that a rock that vanished ends the cycle even
            // when the interval is already full.
            if (!rock.ActiveInHierarchy()) {
                _Target.Reset();
                StopMining();
                co_return;
            }
            if (elapsed >= interval) break;
            elapsed += engine().GetClock().DeltaTime();
            if (MiningProgress* progress = _MiningProgress.Get())
                progress->SetProgress(elapsed / interval);
            // The rock still stands but is out of reach. After a short grace the outer loop looks
            // at `_Target` again: contact regained by then leads to the next hit, otherwise mining
            // stops.
            if (!_Target) {
                co_await platform::WaitSeconds(0.3);
                break;
            }
            co_await platform::NextFrame();
        }
    }
}

}  // namespace dravel::field
