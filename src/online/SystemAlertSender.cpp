// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/SystemAlertSender.h"

#include <memory>
#include <utility>

#include "data/UserMgr.h"
#include "online/GameWebServer.h"
#include "platform/engine/Engine.h"
#include "platform/io/JsonWriter.h"
#include "platform/io/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/GameObject.h"

namespace dravel::online {
namespace {

// Builds an alert from the profile and writes it to the file of the player's country. Callers use
// the static methods: Compose fills in the data, and SetSystemAlert starts SetSA on the shared
// runner object, so the caller needs no component of its own.
constexpr std::int32_t kMaxAlertId = 2147483646;

}  // namespace

data::MySystemAlertData SystemAlertSender::Compose(std::string text) {
    data::MySystemAlertData alert;
    alert.ID = platform::Engine::Current().GetRandom().Range(0, kMaxAlertId);
    // Without a profile the alert keeps its default nickname.
    if (const data::UserMgr* user = data::UserMgr::Singleton) alert.Nick = user->_Nick.value_or("");
    alert.Text = std::move(text);
    return alert;
}

void SystemAlertSender::SetSystemAlert(const data::MySystemAlertData& data) {
    SystemAlertSender& runner = Runner();
    runner.StartRoutine("SetSA", runner.SetSA(data));
}

// Takes the alert by value, so the routine owns a copy that stays valid after SetSystemAlert's
// caller has let go of its own.
platform::Routine SystemAlertSender::SetSA(data::MySystemAlertData data) {
    const std::shared_ptr<platform::HttpRequest> request = GameWebServer::SetText(
        engine().Http(), GameWebServer::SystemAlertFile(GameWebServer::PlayerCountryCode()),
        platform::ToJson(data));
    co_await platform::WaitForReply(request);
    platform::Log::Write(request->Succeeded() ? "SystemAlert_OK" : "SystemAlert_Err");
}

SystemAlertSender& SystemAlertSender::Runner() {
    platform::World& world = platform::Engine::Current().GetWorld();
    if (platform::GameObject* existing = world.FindByName(kRunnerName)) {
        // An object of that name without the component is passed over, and a new runner is made
        // below.
        if (auto* runner = existing->GetComponent<SystemAlertSender>()) return *runner;
    }
    platform::GameObject& go = world.CreateObject(std::string(kRunnerName));
    // Keeps the object through scene changes, so that a post in progress is not cut off.
    go.DontDestroyOnLoad();
    return go.AddComponent<SystemAlertSender>();
}

}  // namespace dravel::online
