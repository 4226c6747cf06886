// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The free board's write screen. Done checks the text (none of the
// characters a web text may not hold, then 2 to 34 UTF-16 units), reads the
// board afresh, keeps its nine newest entries, adds the player's entry
// numbered one past the newest and writes the board back; then the board
// screen reloads and this screen closes. When the board cannot be read or
// the write fails, the screen stays open with the text and a red alert; an
// entry is never posted twice.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/MyFreeBoardData.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"

namespace dravel::online {

class FreeBoardWriteUI : public platform::Component {
  public:
    static constexpr size_t kMinLength = 2;
    // Texts this long or longer are refused.
    static constexpr size_t kTooLong = 35;
    static constexpr size_t kKeptEntries = 9;

    platform::ComponentRef<platform::Label> _NickLabel;      // "UI/Nick"
    platform::ComponentRef<platform::TextInput> _TextLabel;  // "UI/Text"
    platform::ObjectRef _LoadingObj;                         // "Loading"
    // The board as read just before writing, oldest first.
    std::optional<data::MyFreeBoardData> _CurrentBoardData;

    void Awake() override;
    void Start() override;

    void ShowNick();
    // The done button.
    void TouchDone();
    // The close button.
    void DestroyUI();

    platform::Routine StartWrite();
    // Reads the board into _CurrentBoardData with its nine newest entries.
    platform::Routine GetCurrentBoard();
    // Appends the player's entry and writes the board; `posted` tells whether
    // the server took it.
    platform::Routine AddNewSlot(std::string text, bool& posted);

    // The term of the red alert that refuses `text`; none when accepted.
    static std::optional<std::string_view> TextError(std::string_view text);

  private:
    void Posted();
    void Failed(std::string_view term);

    bool _Writing = false;
};

}  // namespace dravel::online
