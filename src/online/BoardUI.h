// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The free board screen: reads the player's country board and lists it
// newest first, every even row faded. The reload button is locked for five
// seconds after each reload; the count outlives the screen and goes on when
// it opens again. The write button opens the write screen once a board has
// been read, unless it is still loading or the newest entry is the player's.

#include <cstdint>
#include <optional>
#include <string_view>

#include "data/MyFreeBoardData.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"

namespace dravel::online {

class BoardUI : public platform::Component {
  public:
    static constexpr std::string_view kPath = "UI/BoardUI/BoardUI";
    static constexpr std::string_view kSlotPath = "UI/BoardUI/FreeBoardSlot_01";
    static constexpr std::string_view kWritePath = "UI/BoardUI/FreeBoardWriteUI";
    static constexpr std::int32_t kReloadLockSeconds = 5;

    // Seconds before the list may be reloaded again, across screens.
    static inline std::int32_t _WaitTime = 0;

    // The board last read, newest first.
    std::optional<data::MyFreeBoardData> _CurrentBoardData;
    platform::ComponentRef<platform::Grid> _Grid;         // "UI/Panel/Grid"
    platform::ObjectRef _LoadingObj;                      // "UI/Loading"
    platform::ObjectRef _ReloadBtn;                       // "UI/Reload"
    platform::ObjectRef _NoReloadBtn;                     // "UI/NoReload"
    platform::ComponentRef<platform::Label> _CountLabel;  // "UI/NoReload/Count"

    void Awake() override;
    void Start() override;

    // The reload button: locks reloading and reads the board again.
    void ReloadList();
    // The write button.
    void ShowWriteUI();
    // The close button.
    void DestroyUI();

    platform::Routine GetBoardData();
    void ShowList();
    platform::Routine CheckWaitTime();

    // The open board screen under the main UI, if any.
    static BoardUI* Find();

  private:
    void StartSequence();
    platform::Routine LoadList();
};

}  // namespace dravel::online
