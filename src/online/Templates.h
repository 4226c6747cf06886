// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The online screens: "UI/SystemAlertUI", "UI/SetNickUI", "UI/TutorialUI",
// "UI/ServerErr_UI", "UI/ReviewUI" and the ranking's row
// "UI/LeaderBoard/LeaderBoardSlot_01". Registering also hands the
// system-alert sender to the shared helpers, so MyUtil::SetSystemAlert posts
// through it.

namespace dravel::platform {
class GameObject;
class Templates;
}  // namespace dravel::platform

namespace dravel::online {

void RegisterOnlineTemplates(platform::Templates& templates);
// Makes `board`, a panel of the field, the daily ranking: title, reload and
// hide buttons, the loading text and the row grid.
void BuildLeaderBoard(platform::GameObject& board);

}  // namespace dravel::online
