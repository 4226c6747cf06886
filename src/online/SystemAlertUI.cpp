// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/SystemAlertUI.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "data/UserMgr.h"
#include "online/GameWebServer.h"
#include "platform/engine/Engine.h"
#include "platform/io/JsonReader.h"
#include "platform/io/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/GameObject.h"
#include "ui/ValueLabel.h"

namespace dravel::online {
namespace {

// Shows the alert of the player's country once its text has been fetched. Awake finds the parts
// and hides the panel, Start launches GetText, and GetText passes an alert on to Show only if it
// is new to this component and not the player's own. Now and then the text is replaced by a
// crystal message before that check.
constexpr std::int32_t kChangeChancePercent = 5;
constexpr std::array<double, 5> kCrystalAmounts{100.0, 300.0, 500.0, 1000.0, 2000.0};

// Ownership is judged by nickname alone; without a profile or a nickname no alert counts as the
// player's own.
bool IsOwnAlert(const data::MySystemAlertData& alert) {
    const data::UserMgr* user = data::UserMgr::Singleton;
    return user != nullptr && user->_Nick && *user->_Nick == alert.Nick;
}

platform::Label* LabelAt(platform::GameObject& root, std::string_view path) {
    platform::GameObject* go = root.Find(path);
    return go != nullptr ? go->GetComponent<platform::Label>() : nullptr;
}

}  // namespace

void SystemAlertUI::Awake() {
    platform::GameObject& self = gameObject();
    _UI = self.Find("UI");
    _NickLabel = LabelAt(self, "UI/Nick");
    _TextLabel = LabelAt(self, "UI/Text");
    if (platform::GameObject* ui = _UI.Get()) ui->SetActive(false);
}

void SystemAlertUI::Start() { StartRoutine("GetText", GetText()); }

platform::Routine SystemAlertUI::GetText() {
    const std::shared_ptr<platform::HttpRequest> request = GameWebServer::GetText(
        engine().Http(), GameWebServer::SystemAlertFile(GameWebServer::PlayerCountryCode()));
    co_await platform::WaitForReply(request);
    if (!request->Succeeded()) {
        platform::Log::Write("SystemAlert_Err: " + request->Error());
        co_return;
    }
    // An empty file is not an error: there is no alert, so nothing is logged and the panel stays
    // hidden.
    if (request->Text().empty()) co_return;
    std::string error;
    std::optional<data::MySystemAlertData> alert =
        platform::FromJson<data::MySystemAlertData>(request->Text(), error);
    if (!alert) {
        platform::Log::Write("SystemAlert_Err: not an alert document: " + error);
        co_return;
    }
    // Changes only the text of the local copy. The ID and nickname stay, so the check that follows
    // gives the same result either way.
    if (data::SimpleScript::CheckProbability(kChangeChancePercent)) ChangeSystemAlert(*alert);
    // _ID holds the alert shown last, so the same one is not shown twice by this component.
    if (alert->ID == _ID || IsOwnAlert(*alert)) co_return;
    Show(*alert);
}

void SystemAlertUI::ChangeSystemAlert(data::MySystemAlertData& data) {
    // With five amounts last is 4, the highest valid index.
    const auto last = static_cast<std::int32_t>(kCrystalAmounts.size()) - 1;
    const double amount = kCrystalAmounts[static_cast<size_t>(engine().GetRandom().Range(0, last))];
    data.Text = data::MyUtil::GetLocalizeTextWithKey(
        "SystemAlert_01", ui::ValueLabel::Counted(amount, data::MyNumType::NoPoint, "Crystal_01"));
}

void SystemAlertUI::Show(const data::MySystemAlertData& data) {
    // Recorded even when a label is missing, so the alert counts as shown.
    _ID = data.ID;
    if (_NickLabel) _NickLabel->SetText(data::MyUtil::GetLocalizeTextWithKey("Nick_01", data.Nick));
    if (_TextLabel) _TextLabel->SetText(data.Text);
    if (platform::GameObject* ui = _UI.Get()) ui->SetActive(true);
}

}  // namespace dravel::online
