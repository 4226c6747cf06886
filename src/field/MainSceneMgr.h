// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The controller of the field scene, on the screen root "UI Root". It holds
// what the field shares: the screen root "MainUI" and the world label root
// "WorldUI", the unit and world-label pools, the table of current coin
// prices, the own character and the bottom bar. It owns the mining button
// with its lock time and stress meter and the durability display, decides
// when the scene has loaded, and runs the stress decay and the system alerts.

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/MyCoinList.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/engine/ObjectPool.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"

namespace dravel::field {

class Player;

class MainSceneMgr : public platform::Component {
  public:
    static inline MainSceneMgr* Singleton = nullptr;

    platform::ObjectRef _WorldUI;
    platform::ObjectRef _MainUI;  // child "MainUI"
    // Money price of one coin in _BTC, _ETH, _ETC and _XRP; 0 until it arrives.
    data::MyCoinList _CoinExchangeRate;
    platform::ComponentRef<platform::Label> _MyTotalMoneyLabel;  // "Bot/TotalMoney"
    platform::ComponentRef<platform::Label> _MyMoneyLabel;       // "Bot/Money"
    platform::ComponentRef<platform::Label> _CrystalLabel;       // "Bot/Crystal"
    platform::ComponentRef<Player> _MyUnit;
    platform::ComponentRef<platform::ObjectPool> _WorldUIPool;
    platform::ComponentRef<platform::ObjectPool> _UnitPool;
    platform::ObjectRef _Potal;
    platform::ObjectRef _LoadingUI;
    // Seconds the mining button stays locked after each accepted press.
    float _MiningBtnLimitTime = 0.12f;
    bool _LimitMining = false;
    // Percent; 100 locks the mining button until it is back at 50.
    float _Stress = 0.0f;
    platform::ObjectRef _LockActionBtn;                                 // "MiningBtn/LockMiningBtn"
    platform::ObjectRef _StressUI;                                      // "MiningBtn/Stress"
    platform::ObjectRef _MiningBtn;                                     // "MiningBtn/Mining"
    platform::ObjectRef _DurabilityUI;                                  // "MiningBtn/Durability"
    platform::ComponentRef<platform::Label> _DurabilityLabel;           // its "Value"
    platform::ComponentRef<platform::ProgressBar> _DurabilityProgress;  // its "Progress"
    std::int32_t _MyPickaxeDbCount = 0;
    platform::ObjectRef _InstanceEffect;

    ~MainSceneMgr() override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void TouchMiningBtn();
    void ReloadMyInfoUI();
    void ReloadDurabilityInfo();
    static std::int32_t GetPickaxeDbCount();
    void ShowBG();

    platform::Routine CheckServerConnect();
    platform::Routine WaitTime();
    platform::Routine StressDown();
    platform::Routine LockMiningBtn();
    platform::Routine SystemAlertLoop();

  private:
    void FindParts();
    // All four prices, the server day, the crystal rate and the roster are in.
    bool SceneReady() const;
    // The terms naming the services whose start-up answers are still missing.
    std::vector<std::string_view> SilentServices() const;
    // Tells the player on the loading cover which services are not answering.
    void ShowSilentServices();
    void CheckNetwork();
    void CheckBackKey();
    // Plays the activation of an object again.
    static void Replay(platform::ObjectRef& object);

    platform::ObjectRef _ServerErrUI;
};

}  // namespace dravel::field
