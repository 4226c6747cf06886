// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/ReviewUI.h"

#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "online/GameServices.h"
#include "platform/engine/Engine.h"
#include "platform/io/Log.h"
#include "platform/io/PreferenceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace dravel::online {

// Counts closes in the preference store and makes the prompt once, after which the prompt's own
// methods open the store page or remove it. The stored counter is the only state that links the
// two halves.
void ReviewUI::CountExchangeClose() {
    platform::PreferenceStore& prefs = platform::Engine::Current().Prefs();
    const std::int64_t count = prefs.GetInt(kReviewKey, 0);
    if (count < kPromptAt) {
        prefs.SetInt(kReviewKey, count + 1);
    } else if (count == kPromptAt) {
        // Stored as 11, a value that neither branch matches, so later closes do nothing.
        prefs.SetInt(kReviewKey, kPromptAt + 1);
        data::SimpleScript::MakeObjectWithParent("UI/ReviewUI", data::MyUtil::GetMainUI());
    }
}

void ReviewUI::TouchGO() {
    const std::string& page = GameServices::Config().storePage;
    if (page.empty()) {
        platform::Log::Write("No store page is set");
        return;
    }
    engine().OpenURL(page);
}

void ReviewUI::DestroyUI() { gameObject().GetWorld().Destroy(gameObject()); }

void ReviewUI::OnApplicationPause(bool paused) {
    // Only the pause removes the prompt; the call that reports a resume is ignored.
    if (paused) DestroyUI();
}

}  // namespace dravel::online
