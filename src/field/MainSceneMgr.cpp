// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/MainSceneMgr.h"

#include "data/G2U.h"
#include "data/MainSceneLink.h"
#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "data/UserMgr.h"
#include "field/PercentText.h"
#include "field/Player.h"
#include "field/PlayerMgr.h"
#include "field/RowCode.h"
#include "field/StageLoadingUI.h"
#include "online/GameServices.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/io/EnumNames.h"
#include "platform/io/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "ui/ValueLabel.h"

namespace dravel::field {
namespace {

using data::MyUtil;
using data::SimpleScript;
using platform::GameObject;

// Takes the field from loading to play. Awake publishes the shared roots and the price table and
// puts up the loading cover; Start launches the routines, and Update polls the network and the
// back key. CheckServerConnect keeps the cover up until the start-up answers are in, then places
// the character. Presses enter through TouchMiningBtn, which raises _Stress while StressDown
// lowers it and LockMiningBtn waits on the same value.
constexpr const char* kServerErrUI = "UI/ServerErr_UI";
constexpr double kReadyCheckSeconds = 0.1;
// Waiting longer than this for a start-up answer is told on the loading cover.
constexpr double kSilentServiceSeconds = 10.0;
constexpr const char* kEtcMenuUI = "UI/EtcMenuUI/EtcMenuUI";
constexpr const char* kCouponUI = "UI/CouponUI";
// Stress a press adds. With the scene's lock time, pressing as fast as the
// button allows fills the meter against its decay in about 15 s.
constexpr float kPressStressMin = 0.01f;
constexpr float kPressStressMax = 4.8f;

template <class T>
T* ComponentAt(GameObject& root, std::string_view path) {
    // A missing child gives null just as a missing component does, so callers need a single test.
    GameObject* child = root.Find(path);
    return child ? child->GetComponent<T>() : nullptr;
}

// Whether a screen made from the template at `path` is open under `parent`.
bool HasScreen(const GameObject& parent, std::string_view path) {
    // Looks for the name an instance of the template carries, so no reference to the open screen
    // has to be kept.
    return parent.Find(platform::Templates::InstanceName(path)) != nullptr;
}

}  // namespace

// Only the controller still registered clears the shared state. If another one's Awake has already
// taken over Singleton, its links must survive this destruction.
MainSceneMgr::~MainSceneMgr() {
    if (Singleton != this) return;
    Singleton = nullptr;
    data::MainSceneLink::ClearField();
}

void MainSceneMgr::Awake() {
    Singleton = this;
    // Must come first: the links and the loading cover below use the roots it fills in.
    FindParts();
    data::MainSceneLink::mainUI = _MainUI.Get();
    data::MainSceneLink::worldUI = _WorldUI.Get();
    // Points into this component, so it is valid only while the controller lives; hence the
    // ClearField call in the destructor.
    data::MainSceneLink::coinPrices = &_CoinExchangeRate;
    _LoadingUI = SimpleScript::MakeObjectWithParent("UI/StageLoadingUI", _MainUI.Get());
}

void MainSceneMgr::FindParts() {
    GameObject& self = gameObject();
    platform::World& world = engine().GetWorld();
    _MainUI = self.Find("MainUI");
    // Searched for in the whole world, unlike the parts found below this object.
    _WorldUI = world.FindByName("WorldUI");
    _MyTotalMoneyLabel = ComponentAt<platform::Label>(self, "Bot/TotalMoney");
    _MyMoneyLabel = ComponentAt<platform::Label>(self, "Bot/Money");
    _CrystalLabel = ComponentAt<platform::Label>(self, "Bot/Crystal");
    _LockActionBtn = self.Find("MiningBtn/LockMiningBtn");
    _StressUI = self.Find("MiningBtn/Stress");
    _MiningBtn = self.Find("MiningBtn/Mining");
    _DurabilityUI = self.Find("MiningBtn/Durability");
    _DurabilityLabel = ComponentAt<platform::Label>(self, "MiningBtn/Durability/Value");
    _DurabilityProgress = ComponentAt<platform::ProgressBar>(self, "MiningBtn/Durability/Progress");
    // The pools are looked up at creation as well, so that managers starting
    // before the controller find them.
    _WorldUIPool = platform::ObjectPool::Find(world, "WorldUIPool");
    _UnitPool = platform::ObjectPool::Find(world, "UnitPool");
}

void MainSceneMgr::Start() {
    platform::World& world = engine().GetWorld();
    // Replaces what Awake found, so a pool that did not exist at that moment is picked up now.
    _WorldUIPool = platform::ObjectPool::Find(world, "WorldUIPool");
    _UnitPool = platform::ObjectPool::Find(world, "UnitPool");
    _MyPickaxeDbCount = GetPickaxeDbCount();
    ShowBG();
    StartRoutine("CheckServerConnect", CheckServerConnect());
    ReloadMyInfoUI();
    StartRoutine("StressDown", StressDown());
    StartRoutine("SystemAlertLoop", SystemAlertLoop());
    engine().Sound().PlayMusic("BGM");
}

void MainSceneMgr::Update() {
    CheckNetwork();
    CheckBackKey();
}

void MainSceneMgr::CheckNetwork() {
    if (!online::GameServices::NotReachable()) return;
    GameObject* mainUI = _MainUI.Get();
    // One screen at a time: it stops the game, so one is all the player needs.
    if (mainUI == nullptr || _ServerErrUI) return;
    _ServerErrUI = SimpleScript::MakeObjectWithParent(kServerErrUI, mainUI);
}

void MainSceneMgr::CheckBackKey() {
    // A gamepad's start button opens the menu as the back key does.
    const platform::Input& input = engine().GetInput();
    const bool pressed =
        input.GetKeyDown(platform::Key::Escape) || input.GetKeyDown(platform::Key::PadStart);
    // While the loading cover is up the press is dropped, not remembered for later.
    if (!pressed || _LoadingUI) return;
    GameObject* mainUI = _MainUI.Get();
    if (mainUI == nullptr || HasScreen(*mainUI, kEtcMenuUI) || HasScreen(*mainUI, kCouponUI))
        return;
    SimpleScript::MakeObjectWithParent(kEtcMenuUI, mainUI);
}

std::int32_t MainSceneMgr::GetPickaxeDbCount() { return CountRows("Pickaxe_"); }

// Switches on the background matching the profile's stage coin type and leaves its siblings as
// they are. The instance effect, by contrast, is set both ways from the profile.
void MainSceneMgr::ShowBG() {
    const data::UserMgr& profile = *data::UserMgr::Singleton;
    if (GameObject* bg = engine().GetWorld().FindByName("BG")) {
        if (GameObject* stage = bg->Find(MyUtil::GetBGCode(profile._StageCoinType)))
            stage->SetActive(true);
    }
    if (GameObject* effect = _InstanceEffect.Get()) effect->SetActive(profile._IsInstanceMode);
}

// Shares its test with the notice, so what holds the scene back and what the player is told cannot
// differ.
bool MainSceneMgr::SceneReady() const { return SilentServices().empty(); }

// Zero or an empty day counts as not yet arrived. Service_01 stands for two answers, the day and
// the finished roster, and one missing price is enough for Service_02. With day and roster in,
// _ETH at 0 and the crystal rate at 0, the result is Service_02 and Service_03.
std::vector<std::string_view> MainSceneMgr::SilentServices() const {
    const data::UserMgr& profile = *data::UserMgr::Singleton;
    const data::MyCoinList& prices = _CoinExchangeRate;
    const PlayerMgr* players = PlayerMgr::Singleton;
    std::vector<std::string_view> terms;
    const bool hasDay = profile._ToDay && !profile._ToDay->empty();
    if (!hasDay || players == nullptr || !players->_IsDone) terms.push_back("Service_01");
    if (prices._BTC == 0.0 || prices._ETC == 0.0 || prices._ETH == 0.0 || prices._XRP == 0.0)
        terms.push_back("Service_02");
    if (profile._CrystalExchangeRate == 0.0f) terms.push_back("Service_03");
    return terms;
}

void MainSceneMgr::ShowSilentServices() {
    GameObject* cover = _LoadingUI.Get();
    auto* loading = cover != nullptr ? cover->GetComponent<StageLoadingUI>() : nullptr;
    if (loading == nullptr) return;
    std::string names;
    // The list is built afresh on each call, so a service that has answered since the last notice
    // drops out of the text.
    for (const std::string_view term : SilentServices()) {
        if (!names.empty()) names += ", ";
        names += MyUtil::GetLocalizeTextWithKey(term);
    }
    loading->ShowNotice(MyUtil::GetLocalizeTextWithKey("Wait_02", names));
}

platform::Routine MainSceneMgr::CheckServerConnect() {
    // The start-up requests retry on their own; after a while without them
    // the player learns which service keeps the stage waiting.
    const double start = engine().GetClock().Time();
    // There is no time limit: the cover stays until everything is in. From ten seconds on, each
    // pass refreshes the notice.
    while (!SceneReady()) {
        if (engine().GetClock().Time() - start >= kSilentServiceSeconds) ShowSilentServices();
        co_await platform::WaitSeconds(kReadyCheckSeconds);
    }
    co_await platform::WaitSeconds(engine().GetRandom().Range(1.5f, 2.0f));
    // Without a nick neither the character nor the stage info is made, but the cover is still told
    // it is done.
    const bool named = data::UserMgr::Singleton->HasNick();
    if (named && PlayerMgr::Singleton != nullptr) PlayerMgr::Singleton->MakeMyPlayer();
    if (GameObject* cover = _LoadingUI.Get()) {
        if (auto* loading = cover->GetComponent<StageLoadingUI>()) loading->Done();
    }
    if (named) SimpleScript::MakeObjectWithParent("UI/StageInfo", _MainUI.Get());
}

// Switching off first matters when the object is already active, since activating it again would
// then change nothing. An inactive object ends up active.
void MainSceneMgr::Replay(platform::ObjectRef& object) {
    if (GameObject* go = object.Get()) {
        go->SetActive(false);
        go->SetActive(true);
    }
}

void MainSceneMgr::TouchMiningBtn() {
    if (_LimitMining) return;
    // Starts before the character is asked, so a press that StartMining refuses uses up the lock
    // time too.
    StartRoutine("WaitTime", WaitTime());
    Player* mine = _MyUnit.Get();
    if (mine == nullptr || !mine->StartMining()) return;
    Replay(_StressUI);
    Replay(_MiningBtn);
    const data::MyPickaxeData& pickaxe = MyUtil::GetCurrentPickaxeData();
    if (GameObject* durability = _DurabilityUI.Get()) {
        durability->SetActive(false);
        // A durability of -1 means there is none to show, so the display stays off.
        if (pickaxe._Durability != -1) durability->SetActive(true);
    }
    if (MyUtil::CheckCurrentBuff(data::MyBuffType::NoStress)) return;
    // A pickaxe at 0 adds no stress, while one at -1 goes on and does.
    if (pickaxe._Durability == 0) return;
    // With 0.12 s between presses there are at most about 8 a second. At a mean of 2.4 points that
    // is some 20 a second against a decay of 12.5.
    _Stress += engine().GetRandom().Range(kPressStressMin, kPressStressMax);
    ReloadDurabilityInfo();
    if (_Stress >= 100.0f) StartRoutine("LockMiningBtn", LockMiningBtn());
}

platform::Routine MainSceneMgr::WaitTime() {
    _LimitMining = true;
    co_await platform::WaitSeconds(_MiningBtnLimitTime);
    _LimitMining = false;
}

platform::Routine MainSceneMgr::StressDown() {
    for (;;) {
        // A quarter point every 0.02 s takes off up to 12.5 a second; the floor keeps idle time
        // from building up credit below 0.
        _Stress = std::max(_Stress - 0.25f, 0.0f);
        co_await platform::WaitSeconds(0.02);
    }
}

// Does not lower the stress itself: it relies on StressDown running alongside. From 100 down to 50
// takes 200 steps of 0.25, about 4 s if no press adds more.
platform::Routine MainSceneMgr::LockMiningBtn() {
    engine().Sound().Play("Fail_01");
    if (GameObject* cover = _LockActionBtn.Get()) cover->SetActive(true);
    while (_Stress > 50.0f) co_await platform::WaitSeconds(0.01);
    if (GameObject* cover = _LockActionBtn.Get()) cover->SetActive(false);
}

platform::Routine MainSceneMgr::SystemAlertLoop() {
    for (;;) {
        // Waits before the first alert as well, so none appears the moment the scene starts.
        co_await platform::WaitSeconds(engine().GetRandom().Range(5, 29));
        SimpleScript::MakeObjectWithParent("UI/SystemAlertUI", _MainUI.Get());
    }
}

void MainSceneMgr::ReloadDurabilityInfo() {
    const data::MyPickaxeData& pickaxe = MyUtil::GetCurrentPickaxeData();
    const std::int32_t d = pickaxe._Durability;
    if (GameObject* display = _DurabilityUI.Get()) display->SetActive(d != -1);
    if (d == -1) return;
    const data::Player_DBRow* row = data::G2U::_Player_DB->GetRow(pickaxe._PickaxeCode);
    platform::ProgressBar* bar = _DurabilityProgress.Get();
    // A full durability of 0 or less would make the division below meaningless, so bar and label
    // keep their last values.
    if (row == nullptr || bar == nullptr || row->_Durability <= 0) return;
    // The share of the full durability left: 30 of 120 gives 0.25.
    bar->SetValue(static_cast<float>(d) / static_cast<float>(row->_Durability));
    // Reads the value back from the bar, so the text agrees with what the bar holds.
    if (platform::Label* label = _DurabilityLabel.Get()) label->SetText(PercentText(bar->Value()));
}

// Copies the current totals into the bottom bar. Nothing here watches the profile, so it has to be
// called again after money or crystals change.
void MainSceneMgr::ReloadMyInfoUI() {
    const data::UserMgr& profile = *data::UserMgr::Singleton;
    if (platform::Label* total = _MyTotalMoneyLabel.Get()) {
        total->SetText(
            MyUtil::ConvertDoubleToCommaStr(MyUtil::GetTotalMoney(), data::MyNumType::Money));
    }
    if (platform::Label* money = _MyMoneyLabel.Get()) {
        money->SetText(MyUtil::ConvertDoubleToCommaStr(profile._Money, data::MyNumType::Money));
    }
    if (platform::Label* crystal = _CrystalLabel.Get()) {
        // The count says it is crystals: "1,234 crystals", "크리스탈 1,234개".
        crystal->SetText(ui::ValueLabel::Counted(static_cast<double>(profile._Crystal),
                                                 data::MyNumType::NoPoint, "Crystal_01"));
    }
}

}  // namespace dravel::field
