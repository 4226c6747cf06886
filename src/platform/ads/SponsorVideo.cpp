// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/ads/SponsorVideo.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/io/Log.h"

namespace dravel::platform::ads {

// Presents a rewarded video as a skippable sponsor card. Initialize must come first, since IsReady
// needs it as well as the ready setting. Show opens the card, whose end reaches the callback as
// Skipped or Finished.
void SponsorVideo::Initialize(std::string_view gameId) {
    initialized_ = true;
    gameId_ = gameId;
}

bool SponsorVideo::IsReady(std::string_view) const { return initialized_ && ready_; }

void SponsorVideo::Show(std::string_view placement, ShowCallback onEnd) {
    SponsorCard* card = nullptr;
    if (IsReady(placement) && !showing_) {
        card = SponsorCard::Open(
            engine().GetWorld(), {kCardName, seconds_, true, sponsor_}, [onEnd](bool skipped) {
                if (onEnd) onEnd(skipped ? ShowResult::Skipped : ShowResult::Finished);
            });
    }
    // Covers three cases alike: not ready, a card still up, and a scene without a UI root.
    if (card == nullptr) {
        Log::Write("Sponsor video for " + std::string(placement) + " cannot be shown");
        if (onEnd) onEnd(ShowResult::Failed);
        return;
    }
    showing_ = card;
}

}  // namespace dravel::platform::ads
