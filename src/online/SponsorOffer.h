// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Gives the rewarded video's sponsor card a promoted app to show: when the
// field starts it asks the cross-promotion service for its offer list once
// and hands the first promoted app (name and icon) to the built-in video.
// With no offer, or no answer, the card keeps its fixed message.

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace dravel::online {

class SponsorOffer : public platform::Component {
  public:
    void Start() override;

  private:
    platform::Routine FetchOffer();
};

}  // namespace dravel::online
