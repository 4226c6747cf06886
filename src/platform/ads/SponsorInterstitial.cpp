// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/ads/SponsorInterstitial.h"

#include "platform/engine/Engine.h"
#include "platform/io/Log.h"
#include "platform/time/Clock.h"

namespace dravel::platform::ads {

// Keeps an unskippable sponsor card up for a fixed time, once SetUp has given a unit id. Show sets
// left_ and opens the first card; Update runs left_ down in unscaled time and opens a replacement
// for the remainder if the card is gone.
void SponsorInterstitial::Show() {
    if (!unitId_) {
        Log::Write("Interstitial shown before it was set up");
        return;
    }
    left_ = kSeconds;
    card_ = SponsorCard::Open(engine().GetWorld(), {kCardName, left_, false, {}}, {});
}

void SponsorInterstitial::Update() {
    if (left_ <= 0.0f) return;
    left_ -= static_cast<float>(engine().GetClock().UnscaledDeltaTime());
    // If no card can be opened, left_ still runs down and the next Update tries again.
    if (left_ > 0.0f && !card_)
        card_ = SponsorCard::Open(engine().GetWorld(), {kCardName, left_, false, {}}, {});
}

}  // namespace dravel::platform::ads
