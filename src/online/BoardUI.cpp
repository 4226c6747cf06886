// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/BoardUI.h"

#include <algorithm>
#include <memory>
#include <string>

#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "data/UserMgr.h"
#include "online/FreeBoardFile.h"
#include "online/FreeBoardSlot.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/net/HttpRequest.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/scene/World.h"

namespace dravel::online {

// Fetches the free board and fills a grid with its posts, while a separate countdown decides which
// of two reload buttons shows. Start and ReloadList both go through StartSequence, which runs
// CheckWaitTime and LoadList side by side as named routines. LoadList awaits GetBoardData, which
// stores its result in _CurrentBoardData, and ShowList then builds the rows from that member.
// ShowWriteUI checks the same member, so it does nothing until a read has succeeded.
void BoardUI::Awake() {
    const platform::GameObject& self = gameObject();
    _Grid = self.FindComponent<platform::Grid>("UI/Panel/Grid");
    _LoadingObj = self.Find("UI/Loading");
    _ReloadBtn = self.Find("UI/Reload");
    _NoReloadBtn = self.Find("UI/NoReload");
    _CountLabel = self.FindComponent<platform::Label>("UI/NoReload/Count");
}

void BoardUI::Start() { StartSequence(); }

void BoardUI::StartSequence() {
    // A reload during a countdown restarts it rather than running a second one.
    StopRoutine("CheckWaitTime");
    StartRoutine("CheckWaitTime", CheckWaitTime());
    engine().Sound().Play("Open_UI_01");
    StopRoutine("LoadList");
    StartRoutine("LoadList", LoadList());
}

platform::Routine BoardUI::LoadList() {
    _LoadingObj.SetActive(true);
    co_await GetBoardData();
    _LoadingObj.SetActive(false);
    ShowList();
}

// The count is set before StartSequence because CheckWaitTime takes _WaitTime as its starting
// value. Start leaves it alone, so opening the screen with a count of 0 unlocks reloading at once.
void BoardUI::ReloadList() {
    _WaitTime = kReloadLockSeconds;
    StartSequence();
}

void BoardUI::ShowWriteUI() {
    const platform::GameObject* loading = _LoadingObj.Get();
    if (loading != nullptr && loading->ActiveSelf()) {
        data::MyUtil::ShowAlertUI(data::MyAlertType::Red, "Wait_01");
        return;
    }
    if (!_CurrentBoardData || _CurrentBoardData->List.empty()) return;
    const data::UserMgr* user = data::UserMgr::Singleton;
    // The list is newest first, so front() is the latest post. Without a user or a nick the
    // comparison is skipped and the write screen opens.
    if (user != nullptr && user->_Nick && _CurrentBoardData->List.front().Nick == *user->_Nick) {
        data::MyUtil::ShowAlertUI(data::MyAlertType::Red, "FreeBoard_Err_01");
        return;
    }
    data::SimpleScript::MakeObjectWithParent(kWritePath, data::MyUtil::GetMainUI());
}

void BoardUI::DestroyUI() { gameObject().GetWorld().Destroy(gameObject()); }

platform::Routine BoardUI::GetBoardData() {
    const std::shared_ptr<platform::HttpRequest> request = FreeBoardFile::Get(engine().Http());
    co_await platform::WaitForReply(request);
    std::optional<data::MyFreeBoardData> board = FreeBoardFile::Read(*request);
    // A failed read keeps the previous board, so ShowList redraws the old entries instead of an
    // empty grid.
    if (!board) co_return;
    std::reverse(board->List.begin(), board->List.end());
    _CurrentBoardData = std::move(board);
}

void BoardUI::ShowList() {
    platform::Grid* grid = _Grid.Get();
    if (grid == nullptr) return;
    platform::World& world = gameObject().GetWorld();
    for (platform::GameObject* row : grid->gameObject().Children()) world.Destroy(*row);
    if (_CurrentBoardData) {
        size_t position = 0;
        for (const data::MyFreeBoardSlot& entry : _CurrentBoardData->List) {
            platform::GameObject* row =
                data::SimpleScript::MakeObjectWithParent(kSlotPath, &grid->gameObject());
            FreeBoardSlot* slot = row != nullptr ? row->GetComponent<FreeBoardSlot>() : nullptr;
            if (slot == nullptr) continue;
            slot->SetSlotData(entry.Num, entry.Nick, entry.Text);
            // The position counts rows built, not entries, so a skipped entry does not break the
            // alternation: rows 0, 2 and 4 get this call, rows 1 and 3 do not.
            if (position % 2 == 0) slot->SetHideWhiteBox();
            ++position;
        }
    }
    grid->Reposition();
}

platform::Routine BoardUI::CheckWaitTime() {
    _ReloadBtn.SetActive(false);
    _NoReloadBtn.SetActive(true);
    // After a reload the label shows 5, 4, 3, 2, 1 for a second each, and at 0 the loop ends and
    // the buttons swap back.
    while (_WaitTime > 0) {
        if (platform::Label* count = _CountLabel.Get()) count->SetText(std::to_string(_WaitTime));
        co_await platform::WaitSeconds(1.0);
        --_WaitTime;
    }
    _ReloadBtn.SetActive(true);
    _NoReloadBtn.SetActive(false);
}

BoardUI* BoardUI::Find() {
    const platform::GameObject* mainUI = data::MyUtil::GetMainUI();
    if (mainUI == nullptr) return nullptr;
    return mainUI->FindComponent<BoardUI>(platform::Templates::InstanceName(kPath));
}

}  // namespace dravel::online
