// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The review prompt, shown once in the game's life: the exchange hub counts
// its closes in the preference store and makes the prompt at the eleventh.
// Its go button opens the game's store page (a setting); the prompt closes
// itself when the application is paused, as it is when the store opens.

#include <cstdint>

#include "platform/scene/Component.h"

namespace dravel::online {

class ReviewUI : public platform::Component {
  public:
    static constexpr const char* kReviewKey = "Review";
    // The count of closes at which the next close opens the prompt.
    static constexpr std::int64_t kPromptAt = 10;

    // One more close of the exchange hub: below kPromptAt it is counted; at
    // kPromptAt the counter moves past it and the prompt is made.
    static void CountExchangeClose();

    void TouchGO();
    void DestroyUI();
    void OnApplicationPause(bool paused) override;
};

}  // namespace dravel::online
