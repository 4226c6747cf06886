// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/LeaderBoardUI.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "data/UserMgr.h"
#include "online/GameServices.h"
#include "online/LeaderBoardSlot.h"
#include "platform/engine/Engine.h"
#include "platform/io/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "ui/ScreenKit.h"

namespace dravel::online {
namespace {

// Two chains of routines share _RankList. Reading runs from ReloadRank through GetRank, which
// fetches the reply and splits it, to ShowList, which turns the stored lines into rows under the
// grid. Posting runs from SetRank through CheckResetRank, which judges the board's day by the list
// already held and may clear the board; SetRank then sends the entry and starts a fresh read. The
// list is replaced only after a successful request, so both chains work on the last reply that
// arrived.
constexpr size_t kNameField = 0;
constexpr size_t kScoreField = 1;
// Fields count from 0, so "Kim[7|1200|0|5" has the text "5"; field 2 is not read.
constexpr size_t kTextField = 3;

// The `index`th field of a "|"-separated line, if the line has that many.
std::optional<std::string_view> Field(std::string_view line, size_t index) {
    // Each pass drops one field and its bar. A line with too few bars gives none, while a field
    // that is present but empty gives an empty view.
    for (size_t i = 0; i < index; ++i) {
        const size_t bar = line.find('|');
        if (bar == std::string_view::npos) return std::nullopt;
        line.remove_prefix(bar + 1);
    }
    return line.substr(0, line.find('|'));
}

// Money as a whole-number score; amounts beyond the score's range are held
// at its ends.
std::int64_t ScoreOf(double money) {
    // Just under the largest 64-bit integer, about 9.22e18, so the casts and llround stay in
    // range.
    constexpr double kLimit = 9.2e18;
    // NaN compares false with everything, so it would slip past the limit check and reach llround.
    if (std::isnan(money)) return 0;
    if (std::abs(money) >= kLimit)
        return money < 0.0 ? -static_cast<std::int64_t>(kLimit) : static_cast<std::int64_t>(kLimit);
    return std::llround(money);
}

}  // namespace

LeaderBoardUI::~LeaderBoardUI() {
    // Another instance may have taken Singleton over in its own Awake; that pointer has to survive
    // this one's end.
    if (Singleton == this) Singleton = nullptr;
}

void LeaderBoardUI::Awake() {
    Singleton = this;
    const platform::GameObject& self = gameObject();
    _LoadingObj = self.Find("Loading");
    if (platform::GameObject* loading = _LoadingObj.Get()) loading->SetActive(false);
    _Grid = ui::ScreenKit::Find<platform::Grid>(self, "Grid");
    _HideBtn = self.Find("HideBtn");
}

void LeaderBoardUI::Start() { StartRoutine("ReloadRank", ReloadRank()); }

std::string LeaderBoardUI::Url(std::string_view code, std::string_view rest) {
    // A copy, so that trailing slashes can be stripped and exactly one slash stands before "lb".
    std::string url = GameServices::Config().leaderboardUrl;
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url + "/lb/" + std::string(code) + "/" + std::string(rest);
}

platform::Routine LeaderBoardUI::ReloadRank() {
    // A failed request also ends this wait. ShowList then lists the previous reply again, if there
    // is one, and switches the loading object off.
    co_await GetRank();
    ShowList();
}

platform::Routine LeaderBoardUI::GetRank() {
    if (platform::GameObject* loading = _LoadingObj.Get()) loading->SetActive(true);
    ClearRows();
    const std::shared_ptr<platform::HttpRequest> request = engine().Http().Get(
        Url(GameServices::Config().leaderboardPublicCode, "pipe/" + std::to_string(kReadCount)));
    co_await platform::WaitForReply(request);
    if (!request->Succeeded()) {
        platform::Log::Write("Rank Err");
        co_return;
    }
    // The pieces are copied out of the reply text because _RankList outlives the request. "a\nb\n"
    // gives "a", "b" and an empty last piece.
    std::vector<std::string> pieces;
    std::string_view text = request->Text();
    for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // Runs for an empty reply too, so a stored list has at least one piece.
    pieces.emplace_back(text);
    _RankList = std::move(pieces);
}

void LeaderBoardUI::ClearRows() {
    platform::Grid* grid = _Grid.Get();
    if (grid == nullptr) return;
    for (platform::GameObject* row : grid->gameObject().Children()) row->GetWorld().Destroy(*row);
}

std::optional<LeaderBoardUI::RankLine> LeaderBoardUI::ReadLine(std::string_view line) {
    const std::optional<std::string_view> name = Field(line, kNameField);
    const std::optional<std::string_view> score = Field(line, kScoreField);
    if (!name || !score) return std::nullopt;
    RankLine read{std::string(*name), 0, std::string(Field(line, kTextField).value_or(""))};
    const char* end = score->data() + score->size();
    // Parsing stops at the first character that is not part of the number, so "12.5" leaves stop
    // short of end and is refused. A value beyond 64 bits comes back as an error; a leading minus
    // is accepted.
    const auto [stop, error] = std::from_chars(score->data(), end, read.score);
    if (score->empty() || error != std::errc{} || stop != end) return std::nullopt;
    return read;
}

std::string_view LeaderBoardUI::NickOf(std::string_view name) {
    // Without a "[" the search gives npos, and substr returns the whole name.
    return name.substr(0, name.find('['));
}

void LeaderBoardUI::ShowList() {
    platform::Grid* grid = _Grid.Get();
    size_t bad = 0;
    if (_RankList && grid != nullptr) {
        int rows = 0;
        // The last piece is what follows the final line break.
        for (size_t i = 0; i + 1 < _RankList->size(); ++i) {
            const std::optional<RankLine> line = ReadLine((*_RankList)[i]);
            if (!line) {
                ++bad;
                continue;
            }
            // Lines past the limit are still parsed, so the bad ones among them are counted.
            if (rows == kReadCount) continue;
            // Counted before the row is made, so a row that cannot be built still uses up a place.
            ++rows;
            platform::GameObject* row =
                data::SimpleScript::MakeObjectWithParent(kSlot, &grid->gameObject());
            auto* slot = row != nullptr ? row->GetComponent<LeaderBoardSlot>() : nullptr;
            if (slot == nullptr) continue;
            // The rank is the line's place in the reply, so a skipped line keeps its number: with
            // a bad second line the rows read 1, 3, 4.
            slot->SetNick(std::to_string(i + 1) + ". " + std::string(NickOf(line->name)));
            slot->SetValue(data::MyUtil::ConvertDoubleToCommaStr(static_cast<double>(line->score),
                                                                 data::MyNumType::NoPoint));
        }
        grid->Reposition();
    }
    if (bad > 0) platform::Log::Write("Rank list: bad lines skipped: " + std::to_string(bad));
    // Outside the grid check, so the loading object goes off even when there is nothing to list.
    if (platform::GameObject* loading = _LoadingObj.Get()) loading->SetActive(false);
}

platform::Routine LeaderBoardUI::SetRank() {
    // The clear has to finish before the entry is sent; the other way round it would wipe the new
    // entry.
    co_await CheckResetRank();
    const data::UserMgr& user = *data::UserMgr::Singleton;
    const std::string name = data::SimpleScript::EncodingToUTF8(user._Nick.value_or("") + "[" +
                                                                std::to_string(user._RandomRankID));
    // For name N, money 1234.6 and day D this is "add/N/1235/0/D".
    const std::string add = "add/" + name + "/" + std::to_string(ScoreOf(user._Money)) + "/0/" +
                            user._ToDay.value_or("");
    const std::shared_ptr<platform::HttpRequest> request =
        engine().Http().Get(Url(GameServices::Config().leaderboardPrivateCode, add));
    co_await platform::WaitForReply(request);
    if (!request->Succeeded()) {
        platform::Log::Write("Rank Err");
        co_return;
    }
    StartRoutine("ReloadRank", ReloadRank());
    platform::Log::Write("OK");
}

platform::Routine LeaderBoardUI::CheckResetRank() {
    // A single piece means that no finished line was read, so there is no entry to judge the day
    // by.
    if (!_RankList || _RankList->size() < 2) co_return;
    const std::optional<std::string_view> day = Field(_RankList->front(), kTextField);
    const std::optional<std::string>& today = data::UserMgr::Singleton->_ToDay;
    if (!day || (today && *day == *today)) co_return;
    const std::shared_ptr<platform::HttpRequest> request =
        engine().Http().Get(Url(GameServices::Config().leaderboardPrivateCode, "clear"));
    co_await platform::WaitForReply(request);
    // SetRank goes on to post its entry whether or not the clear succeeded.
    if (request->Succeeded()) platform::Log::Write("Reset Rank");
}

void LeaderBoardUI::TouchReload() { StartRoutine("ReloadRank", ReloadRank()); }

void LeaderBoardUI::TouchHideBtn() {
    platform::Grid* grid = _Grid.Get();
    if (grid == nullptr) return;
    platform::GameObject& rows = grid->gameObject();
    rows.SetActive(!rows.ActiveSelf());
    // ActiveSelf is read after the toggle: the button has its normal scale while the rows show and
    // is mirrored along x while they are hidden.
    if (platform::GameObject* button = _HideBtn.Get())
        button->GetTransform().SetLocalScale({rows.ActiveSelf() ? 1.0f : -1.0f, 1.0f, 1.0f});
}

}  // namespace dravel::online
