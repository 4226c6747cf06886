// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The field's daily ranking by money. It posts the player's entry to the
// hosted leaderboard (name: nickname "[" rank id, percent-encoded; score:
// money rounded; text: the server day), reads back the leading entries and
// lists them, and clears the board when the best entry is of another day.
// Replies are read defensively: a line without a score or with a score that
// is not a whole number is skipped and the reply's bad lines logged once;
// at most the requested number of rows are listed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/MyClass.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Grid.h"

namespace dravel::online {

class LeaderBoardUI : public data::MyClass {
  public:
    static inline LeaderBoardUI* Singleton = nullptr;
    // Entries the read request asks for.
    static constexpr int kReadCount = 5;
    static constexpr const char* kSlot = "UI/LeaderBoard/LeaderBoardSlot_01";

    // One line of a read reply: fields 0, 1 and 3.
    struct RankLine {
        std::string name;
        std::int64_t score = 0;
        std::string text;
    };

    platform::ObjectRef _LoadingObj;               // "Loading"
    platform::ComponentRef<platform::Grid> _Grid;  // "Grid"
    platform::ObjectRef _HideBtn;                  // "HideBtn"
    // The pieces of the last reply read, split at line breaks.
    std::optional<std::vector<std::string>> _RankList;

    ~LeaderBoardUI() override;
    void Awake() override;
    void Start() override;

    platform::Routine ReloadRank();
    platform::Routine GetRank();
    void ShowList();
    // Posts the player's entry; the exchange screens start it when they close.
    platform::Routine SetRank();
    platform::Routine CheckResetRank();
    void TouchReload();
    void TouchHideBtn();

    // A reply line's fields; none when it has no score or the score is not a
    // whole number. A line without field 3 reads with an empty text.
    static std::optional<RankLine> ReadLine(std::string_view line);
    // The nickname in a posted name: what comes before the first "[".
    static std::string_view NickOf(std::string_view name);

  private:
    // <base URL>/lb/<code>/<rest>
    static std::string Url(std::string_view code, std::string_view rest);
    void ClearRows();
};

}  // namespace dravel::online
