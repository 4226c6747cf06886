// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A full-screen sponsor card over every screen of the current scene: the
// sponsor's message (a promoted app's name and icon when one is given, else
// the game's own fixed message), a countdown of the seconds left and, for a video, a skip
// control. It ends itself when the countdown runs out, or at once when
// skipped, and reports which; a card removed for any other reason (a scene
// change) reports nothing.

#include <functional>
#include <optional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Label.h"

namespace dravel::platform {
class World;
}

namespace dravel::platform::ads {

// A promoted app a card can show instead of the fixed message.
struct Sponsor {
    std::string name;
    std::string iconUrl;  // loaded through the HTTP client; empty keeps the crystal
};

class SponsorCard : public Component {
  public:
    // `skipped` is true when the player skipped the card.
    using EndHandler = std::function<void(bool skipped)>;

    struct Look {
        std::string name;  // the card's object name under "UI Root"
        float seconds = 15.0f;
        bool skippable = true;
        std::optional<Sponsor> sponsor;
    };

    // Draws over everything else under "UI Root".
    static constexpr int kDepth = 500;

    // Makes a card under the scene's "UI Root"; nullptr when the scene has none.
    static SponsorCard* Open(World& world, const Look& look, EndHandler onEnd);

    void Start() override;
    void Skip();
    // Whole seconds left, as the countdown shows them.
    int SecondsLeft() const { return secondsLeft_; }

  private:
    Routine CountDown();
    void ShowCount();
    void End(bool skipped);

    float seconds_ = 0.0f;
    int secondsLeft_ = 0;
    bool ended_ = false;
    ComponentRef<Label> countLabel_;
    EndHandler onEnd_;
};

}  // namespace dravel::platform::ads
