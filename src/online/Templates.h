// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The online screens: "UI/SystemAlertUI", "UI/SetNickUI", "UI/TutorialUI"
// and "UI/ServerErr_UI". Registering also hands the system-alert sender to
// the shared helpers, so MyUtil::SetSystemAlert posts through it.

namespace dravel::platform {
class Templates;
}

namespace dravel::online {

void RegisterOnlineTemplates(platform::Templates& templates);

}  // namespace dravel::online
