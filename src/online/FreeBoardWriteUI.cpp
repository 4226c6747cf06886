// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/FreeBoardWriteUI.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "data/UserMgr.h"
#include "online/BoardUI.h"
#include "online/FreeBoardFile.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/io/Log.h"
#include "platform/io/Utf8.h"
#include "platform/net/HttpRequest.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace dravel::online {
namespace {

// Posts one entry by reading the whole board, appending to it and writing all of it back.
// TouchDone starts StartWrite, which checks the text, awaits GetCurrentBoard and then AddNewSlot;
// these pass the board along in _CurrentBoardData, which is empty after a failed read. Once
// writing has begun, Posted closes the screen, while Failed clears _Writing so that the player can
// try again.
constexpr int kFirstErrorStatus = 400;

std::string PlayerNick() {
    const data::UserMgr* user = data::UserMgr::Singleton;
    return user != nullptr ? user->_Nick.value_or("") : std::string();
}

}  // namespace

void FreeBoardWriteUI::Awake() {
    const platform::GameObject& self = gameObject();
    _NickLabel = self.FindComponent<platform::Label>("UI/Nick");
    _TextLabel = self.FindComponent<platform::TextInput>("UI/Text");
    _LoadingObj = self.Find("Loading");
}

void FreeBoardWriteUI::Start() {
    engine().Sound().Play("Open_UI_01");
    ShowNick();
}

void FreeBoardWriteUI::ShowNick() {
    if (platform::Label* nick = _NickLabel.Get()) nick->SetText(PlayerNick());
}

void FreeBoardWriteUI::TouchDone() {
    // StartWrite sets the flag only after the text check, so a refused text leaves the button
    // usable. After a success it stays set, since the screen is being destroyed.
    if (_Writing) return;
    StartRoutine("StartWrite", StartWrite());
}

void FreeBoardWriteUI::DestroyUI() { gameObject().GetWorld().Destroy(gameObject()); }

std::optional<std::string_view> FreeBoardWriteUI::TextError(std::string_view text) {
    // The character check comes first, so a short text with a forbidden character gets Str_Err_01.
    // Length counts UTF-16 units: a Hangul syllable is one and a character outside the basic plane
    // is two, so 17 of the latter (34) pass and 18 (36) are refused.
    if (!data::SimpleScript::CheckWebVertionString(text)) return "Str_Err_01";
    const size_t length = platform::Utf8::Utf16Units(text);
    if (length < kMinLength) return "Str_Err_02";
    if (length >= kTooLong) return "Str_Err_03";
    return std::nullopt;
}

platform::Routine FreeBoardWriteUI::StartWrite() {
    // This one copy serves the check, the comparison and the post, whatever is typed during the
    // waits.
    std::string text = _TextLabel ? _TextLabel->Text() : std::string();
    if (const std::optional<std::string_view> error = TextError(text)) {
        data::MyUtil::ShowAlertUI(data::MyAlertType::Red, *error);
        co_return;
    }
    _Writing = true;
    _LoadingObj.SetActive(true);
    co_await GetCurrentBoard();
    if (!_CurrentBoardData) {
        Failed("FreeBoard_Err_02");
        co_return;
    }
    // The newest entry is the player's when an earlier try reached the server
    // without its answer coming back, or when this player posted meanwhile.
    const data::MyFreeBoardSlot& newest = _CurrentBoardData->List.back();
    if (newest.Nick == PlayerNick()) {
        // The same text means the entry is already on the board, so it counts as posted without
        // another write. A different text is refused while the player's own entry is the newest.
        if (newest.Text == text) {
            Posted();
        } else {
            Failed("FreeBoard_Err_01");
        }
        co_return;
    }
    bool posted = false;
    co_await AddNewSlot(std::move(text), posted);
    if (posted) {
        Posted();
    } else {
        Failed("FreeBoard_Err_02");
    }
}

platform::Routine FreeBoardWriteUI::GetCurrentBoard() {
    _CurrentBoardData.reset();
    const std::shared_ptr<platform::HttpRequest> request = FreeBoardFile::Get(engine().Http());
    co_await platform::WaitForReply(request);
    std::optional<data::MyFreeBoardData> board = FreeBoardFile::Read(*request);
    if (!board) co_return;
    std::vector<data::MyFreeBoardSlot>& list = board->List;
    // Leaves room for the new entry as the tenth: a list of twelve loses its first three. The size
    // test is needed because with fewer than nine entries the end iterator minus nine would lie
    // before the beginning.
    if (list.size() > kKeptEntries) list.erase(list.begin(), list.end() - kKeptEntries);
    _CurrentBoardData = std::move(board);
}

platform::Routine FreeBoardWriteUI::AddNewSlot(std::string text, bool& posted) {
    // Needs a board from GetCurrentBoard. On the early return `posted` keeps the caller's false,
    // which StartWrite reports as a failure.
    const std::optional<std::int64_t> num = FreeBoardFile::NextNum(*_CurrentBoardData);
    if (!num) co_return;
    _CurrentBoardData->List.push_back({PlayerNick(), std::to_string(*num), std::move(text)});
    const std::shared_ptr<platform::HttpRequest> request =
        FreeBoardFile::Post(engine().Http(), *_CurrentBoardData);
    co_await platform::WaitForReply(request);
    // An HTTP error reply, such as status 500, must count as a failure too, so the status is
    // tested besides the transport result.
    posted = request->Succeeded() && request->Status() < kFirstErrorStatus;
    if (!posted) {
        platform::Log::Write("FreeBoard Err: the post failed: " +
                             (request->Error().empty()
                                  ? "status " + std::to_string(request->Status())
                                  : request->Error()));
    }
}

void FreeBoardWriteUI::Posted() {
    if (BoardUI* board = BoardUI::Find()) board->ReloadList();
    DestroyUI();
}

void FreeBoardWriteUI::Failed(std::string_view term) {
    _Writing = false;
    _LoadingObj.SetActive(false);
    data::MyUtil::ShowAlertUI(data::MyAlertType::Red, term);
}

}  // namespace dravel::online
