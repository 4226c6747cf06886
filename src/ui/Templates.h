// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The alert box template "UI/AlertUI". Registering also hands the alert box
// to the shared helpers, so MyUtil::ShowAlertUI can style it.

namespace dravel::platform {
class Templates;
}

namespace dravel::ui {

void RegisterUiTemplates(platform::Templates& templates);

}  // namespace dravel::ui
