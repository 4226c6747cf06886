// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The characters of the field and the roster of other players they are named
// after. When the stage starts it loads the device's roster, merges the
// server's into it and saves it, places a first wave of bots and then more at
// random intervals; it places the player's own character when asked and then
// uploads the roster with the own player first. Its children are the spawn
// points.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/MyServerUserData.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"

namespace dravel::field {

class Player;

class PlayerMgr : public platform::Component {
  public:
    static inline PlayerMgr* Singleton = nullptr;
    // Preference key of the device's roster.
    static constexpr const char* kRosterKey = "AnotherUserData";
    // Most entries an uploaded roster holds.
    static constexpr size_t kMaxUploadEntries = 50;

    // The device's roster: loaded, merged, saved; the source of bot names.
    data::MyAnotherPlayerDataList _AnotherPlayerList;
    // The roster as last downloaded, shuffled.
    data::MyAnotherPlayerDataList _ServerPlayerList;
    // Every character on the field, the own one included, in the order placed.
    std::vector<platform::ComponentRef<Player>> _CurrentPlayerList;
    // Most characters bot placement lets onto the field (the own one counts).
    std::int32_t _MaxUserCount = 0;
    float _SpawnTime = 0.0f;
    // True once the roster is merged and saved and the first wave has started.
    bool _IsDone = false;

    ~PlayerMgr() override;
    void Awake() override;
    void Start() override;

    void SetMaxUserCount();
    void SetSpawnTime();
    // Places the own character (replacing any character with the own name).
    Player* MakeMyPlayer();
    // Places one bot, unless this is a paid stage or the field is full.
    Player* MakeAnotherUser(const data::MyServerUserData& user);
    bool CheckSamePlayer(std::string_view nick) const;
    data::MyServerUserData GetMyUserData() const;
    void LoadMyAnotherPlayerDataList();
    void SaveMyAnotherPlayerDataList();
    // Downloaded entries replace local ones of the same name and go last.
    void AddServerUserToLocalData();
    // The document uploaded: the own entry first, then the device's roster
    // without the own name, at most 50 entries.
    data::MyAnotherPlayerDataList MakeUploadList() const;

    platform::Routine GetServerUser();
    platform::Routine MyUserDataSendToServer();

  private:
    platform::Routine RosterStartup();
    platform::Routine MakeAnotherPlayer();
    platform::Routine AutoMakePlayer();
    // A spawn point plus offsets from -2 to 2 along x and z.
    glm::vec3 RandomSpawnPosition() const;
    std::string OwnNick() const;
};

}  // namespace dravel::field
