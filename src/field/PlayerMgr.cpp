// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/PlayerMgr.h"

#include <algorithm>

#include "data/G2U.h"
#include "data/MainSceneLink.h"
#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "data/UserMgr.h"
#include "field/BuffMgr.h"
#include "field/MainSceneMgr.h"
#include "field/MyController.h"
#include "field/Player.h"
#include "field/RowCode.h"
#include "online/GameWebServer.h"
#include "online/RetryPause.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectPool.h"
#include "platform/io/JsonReader.h"
#include "platform/io/JsonWriter.h"
#include "platform/io/Log.h"
#include "platform/io/PreferenceStore.h"
#include "platform/net/HttpRequest.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace dravel::field {
namespace {

using data::MyAnotherPlayerDataList;
using data::MyServerUserData;
using data::SimpleScript;
using data::UserMgr;

// Places bots and the own character from one pooled template and keeps the roster that supplies
// the bots' names. The routines form a chain: RosterStartup() prepares `_AnotherPlayerList` and
// starts MakeAnotherPlayer(), which places a first wave and then starts AutoMakePlayer() for the
// rest of the stage. MakeMyPlayer() stands outside that chain and is reached through the hook set
// in Awake(). The characters enter `_CurrentPlayerList` in Player::Init() and leave it in
// Player::Die(), and both the limit and the name check read that list.
constexpr const char* kCharacterTemplate = "User/Char_01";

bool IsInstanceMode() {
    // Without a profile the stage counts as an ordinary one.
    return UserMgr::Singleton != nullptr && UserMgr::Singleton->_IsInstanceMode;
}

platform::ObjectPool* UnitPool() {
    return MainSceneMgr::Singleton ? MainSceneMgr::Singleton->_UnitPool.Get() : nullptr;
}

// A roster entry can name a bot only with a character row behind it.
bool IsCharacterCode(const std::string& code) {
    // The prefix is tested first, so a code of another form is refused without a table lookup.
    return code.starts_with("Char_") && data::G2U::_Player_DB->GetRow(code) != nullptr;
}

void RemoveNick(std::vector<MyServerUserData>& list, const std::string& nick) {
    // Removes all entries with that exact name, so duplicates go together.
    std::erase_if(list, [&](const MyServerUserData& u) { return u.Nick == nick; });
}

}  // namespace

PlayerMgr::~PlayerMgr() {
    // A manager that a newer one has already replaced must leave the newer one's pointer and hook
    // alone.
    if (Singleton != this) return;
    Singleton = nullptr;
    data::MainSceneLink::makeMyPlayer = nullptr;
}

void PlayerMgr::Awake() {
    Singleton = this;
    // Captures nothing and looks up the manager when called, so the hook does not hold on to a
    // particular instance.
    data::MainSceneLink::makeMyPlayer = [] {
        if (Singleton != nullptr) Singleton->MakeMyPlayer();
    };
    // The limit has to be known before Start() begins the routines that place bots.
    SetMaxUserCount();
}

void PlayerMgr::Start() { StartRoutine("RosterStartup", RosterStartup()); }

void PlayerMgr::SetMaxUserCount() {
    _MaxUserCount = SimpleScript::ConvertInt(
        SimpleScript::RangeConvertToFloat(data::MyUtil::GetConfigDB()._User_Max_Count));
}

void PlayerMgr::SetSpawnTime() {
    // Run again after each wait in AutoMakePlayer(), so one pause can differ from the next.
    _SpawnTime = SimpleScript::RangeConvertToFloat(data::MyUtil::GetConfigDB()._User_Spawn_Time);
}

std::string PlayerMgr::OwnNick() const {
    const UserMgr* profile = UserMgr::Singleton;
    // Empty when there is no profile or it has no name yet.
    return profile && profile->_Nick ? *profile->_Nick : std::string();
}

bool PlayerMgr::CheckSamePlayer(std::string_view nick) const {
    return std::any_of(_CurrentPlayerList.begin(), _CurrentPlayerList.end(), [&](const auto& p) {
        const Player* character = p.Get();
        // An entry whose character no longer exists is passed over.
        return character != nullptr && character->_Nick == nick;
    });
}

MyServerUserData PlayerMgr::GetMyUserData() const {
    return {OwnNick(), data::MyUtil::GetCurrentCharData()._CharCode};
}

void PlayerMgr::LoadMyAnotherPlayerDataList() {
    const std::string text = engine().Prefs().GetString(kRosterKey);
    if (text.empty()) {
        platform::Log::Write("저장된 유저 데이터가 없습니다.");
        return;
    }
    std::string error;
    // The list in memory is replaced only by a text that parsed; otherwise it stays as it was.
    if (auto stored = platform::FromJson<MyAnotherPlayerDataList>(text, error)) {
        _AnotherPlayerList = std::move(*stored);
    } else {
        platform::Log::Write("Stored roster is unreadable (" + error + "): kept as it is");
    }
}

void PlayerMgr::SaveMyAnotherPlayerDataList() {
    engine().Prefs().SetString(kRosterKey, platform::ToJson(_AnotherPlayerList));
}

// With A, B, C stored and B, D downloaded, the result is A, C, B, D. All old entries are removed
// before the new ones go in, so the downloaded list arrives whole and in its own order.
void PlayerMgr::AddServerUserToLocalData() {
    for (const MyServerUserData& user : _ServerPlayerList.List)
        RemoveNick(_AnotherPlayerList.List, user.Nick);
    _AnotherPlayerList.List.insert(_AnotherPlayerList.List.end(), _ServerPlayerList.List.begin(),
                                   _ServerPlayerList.List.end());
}

MyAnotherPlayerDataList PlayerMgr::MakeUploadList() const {
    // Works on a copy, so neither the own entry nor the cut reaches the stored roster.
    MyAnotherPlayerDataList upload = _AnotherPlayerList;
    const MyServerUserData own = GetMyUserData();
    RemoveNick(upload.List, own.Nick);
    upload.List.insert(upload.List.begin(), own);
    // Cut after the own entry went to the front, so that one survives: of 60 other names the first
    // 49 remain.
    if (upload.List.size() > kMaxUploadEntries) upload.List.resize(kMaxUploadEntries);
    return upload;
}

platform::Routine PlayerMgr::GetServerUser() {
    // The field waits for the roster: a failed download waits its pause and
    // asks again. An empty or unreadable reply has arrived: it adds nobody.
    std::shared_ptr<platform::HttpRequest> request;
    // The pause sits in the loop's step, so it runs after a failure and is skipped when the break
    // below leaves the loop. Each round sends a new request.
    for (online::RetryPause pause;; co_await platform::WaitSeconds(pause.Next())) {
        request =
            online::GameWebServer::GetText(engine().Http(), online::GameWebServer::kRosterFile);
        co_await platform::WaitForReply(request);
        if (request->Succeeded()) break;
        platform::Log::Write("Server roster Err: " + request->Error());
    }
    if (request->Text().empty()) co_return;
    std::string error;
    if (auto roster = platform::FromJson<MyAnotherPlayerDataList>(request->Text(), error)) {
        _ServerPlayerList = std::move(*roster);
        SimpleScript::ShuffleList(_ServerPlayerList.List);
    } else {
        platform::Log::Write("Server roster is unreadable (" + error + "): ignored");
    }
}

// Makes a single attempt and merely logs a failure; nothing on the field waits for it, unlike the
// download.
platform::Routine PlayerMgr::MyUserDataSendToServer() {
    const auto request = online::GameWebServer::SetText(
        engine().Http(), online::GameWebServer::kRosterFile, platform::ToJson(MakeUploadList()));
    co_await platform::WaitForReply(request);
    platform::Log::Write(request->Succeeded() ? "Insert" : "Insert Err: " + request->Error());
}

// The order matters: the download is awaited before the merge, and the merged list is saved before
// bots are drawn from it. MakeAnotherPlayer() is started without being awaited, so `_IsDone` turns
// true while its bots are still arriving.
platform::Routine PlayerMgr::RosterStartup() {
    _IsDone = false;
    LoadMyAnotherPlayerDataList();
    co_await GetServerUser();
    AddServerUserToLocalData();
    SaveMyAnotherPlayerDataList();
    StartRoutine("MakeAnotherPlayer", MakeAnotherPlayer());
    _IsDone = true;
}

platform::Routine PlayerMgr::MakeAnotherPlayer() {
    SimpleScript::ShuffleList(_AnotherPlayerList.List);
    const auto entries = static_cast<std::int32_t>(_AnotherPlayerList.List.size());
    // The number drawn is capped by the names available: 8 drawn with 5 entries gives 5, and an
    // empty roster gives 0 and thus an empty wave.
    const std::int32_t count = std::min(engine().GetRandom().Range(1, _MaxUserCount), entries);
    // A copy, since the loop below is suspended between bots and the roster could change in the
    // meantime.
    const std::vector<MyServerUserData> wave(_AnotherPlayerList.List.begin(),
                                             _AnotherPlayerList.List.begin() + std::max(count, 0));
    const std::string own = OwnNick();
    for (const MyServerUserData& user : wave) {
        // The own name uses up its place in the wave, which then comes out one smaller.
        if (user.Nick == own) continue;
        co_await platform::WaitSeconds(engine().GetRandom().Range(0.01f, 0.1f));
        MakeAnotherUser(user);
    }
    // Started after the wave has finished, so that the two routines do not place bots at the same
    // time.
    StartRoutine("AutoMakePlayer", AutoMakePlayer());
}

platform::Routine PlayerMgr::AutoMakePlayer() {
    while (!IsInstanceMode()) {
        // The first wait uses the initial `_SpawnTime`, which is 0 unless it was set elsewhere;
        // the value picked next serves the following round.
        co_await platform::WaitSeconds(_SpawnTime);
        SetSpawnTime();
        const auto& list = _AnotherPlayerList.List;
        if (list.empty()) continue;
        // The upper bound is the last index, size minus 1. An empty list has been skipped above,
        // because it would leave no valid index.
        const MyServerUserData user = list[static_cast<size_t>(
            engine().GetRandom().Range(0, static_cast<std::int32_t>(list.size()) - 1))];
        // A name already on the field is passed over for this round. That covers the own character
        // too while it is there, as it carries its name in the same list.
        if (!CheckSamePlayer(user.Nick)) MakeAnotherUser(user);
    }
}

glm::vec3 PlayerMgr::RandomSpawnPosition() const {
    platform::Random& random = engine().GetRandom();
    const auto points = static_cast<std::int32_t>(gameObject().ChildCount());
    // Without children the manager's own position serves as the spawn point.
    const platform::GameObject* point =
        points > 0 ? gameObject().Child(static_cast<size_t>(random.Range(0, points - 1)))
                   : &gameObject();
    const float dx = random.Range(-2.0f, 2.0f);
    const float dz = random.Range(-2.0f, 2.0f);
    return point->GetTransform().Position() + glm::vec3(dx, 0.0f, dz);
}

// All refusals come before the spawn, so a rejected entry takes nothing from the pool. The stage
// mode is checked here again because AutoMakePlayer() tests it before its wait and it may have
// changed since.
Player* PlayerMgr::MakeAnotherUser(const MyServerUserData& user) {
    if (IsInstanceMode()) return nullptr;
    if (static_cast<std::int32_t>(_CurrentPlayerList.size()) >= _MaxUserCount) return nullptr;
    if (!IsCharacterCode(user.CharCode)) {
        platform::Log::Write("Roster entry " + user.Nick + " has no character " + user.CharCode +
                             ": skipped");
        return nullptr;
    }
    const glm::vec3 position = RandomSpawnPosition();
    platform::ObjectPool* pool = UnitPool();
    platform::GameObject* go = pool ? pool->Spawn(kCharacterTemplate) : nullptr;
    Player* bot = go ? go->GetComponent<Player>() : nullptr;
    if (bot == nullptr) return nullptr;
    bot->SetCharSprite(user.CharCode);
    bot->ShowNick(user.Nick);
    bot->_CharCode = user.CharCode;
    const std::int32_t level =
        engine().GetRandom().Range(1, MainSceneMgr::Singleton->_MyPickaxeDbCount);
    // This object is not `_MyUnit`, so the call takes the bot's branch and leaves the profile's
    // pickaxe alone.
    bot->EquipPickaxe(PickaxeCode(level));
    go->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
    go->GetTransform().SetPosition(position);
    // Needs the final position, because the effect appears where the character stands.
    bot->ShowEffect("Effect_01");
    bot->Init();
    platform::Log::Write("Bot " + user.Nick + " joins the field");
    return bot;
}

// Places the own character whatever the bot limit says; `_MaxUserCount` is checked for bots alone.
// Returns null when the pool yields no usable object, by which time characters of the same name
// have already been removed.
Player* PlayerMgr::MakeMyPlayer() {
    const std::string own = OwnNick();
    // Loops over a copy, because Die() erases the character from `_CurrentPlayerList` and would
    // upset a loop running over that list itself.
    for (const auto& ref : std::vector(_CurrentPlayerList)) {
        if (Player* character = ref.Get(); character != nullptr && character->_Nick == own)
            character->Die();
    }
    const glm::vec3 position = RandomSpawnPosition();
    platform::ObjectPool* pool = UnitPool();
    platform::GameObject* go = pool ? pool->Spawn(kCharacterTemplate) : nullptr;
    Player* mine = go ? go->GetComponent<Player>() : nullptr;
    if (mine == nullptr) return nullptr;
    const std::string charCode = data::MyUtil::GetCurrentCharData()._CharCode;
    mine->SetCharSprite(charCode);
    mine->ShowNick(own);
    mine->_CharCode = charCode;
    // Has to precede EquipPickaxe(), which asks CheckMyPlayer() whether to load the profile's
    // power and durability or a bot's values.
    MainSceneMgr::Singleton->_MyUnit = mine;
    go->AddComponent<MyController>();
    mine->EquipPickaxe(data::MyUtil::GetCurrentPickaxeData()._PickaxeCode);
    platform::GameObject* rig = engine().GetWorld().FindByName("AutoCam");
    platform::Camera* camera = rig ? rig->GetComponent<platform::Camera>() : nullptr;
    if (camera != nullptr) camera->SetTarget(go);
    go->GetTransform().SetPosition(position);
    // Follows the move to the spawn point, so that the camera jumps to where the character now
    // stands.
    if (camera != nullptr) camera->SnapToTarget();
    mine->ShowEffect("Effect_01");
    mine->Init();
    if (BuffMgr* buffs = BuffMgr::Singleton) buffs->ReloadBuff();
    StartRoutine("MyUserDataSendToServer", MyUserDataSendToServer());
    engine().Sound().Play("Use_Potal_01");
    return mine;
}

}  // namespace dravel::field
