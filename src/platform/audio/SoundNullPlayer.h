// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A sound player without audio that records every play, so that tests can
// assert which sound ids the game played, where, and at what volume.

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/SoundPlayer.h"

namespace dravel::platform {

class SoundNullPlayer : public SoundPlayer {
  public:
    struct Played {
        std::string id;
        bool music = false;
        std::optional<glm::vec3> worldPos;  // set by PlayAt
        std::optional<glm::vec3> listenerPos;
        float volume = 1.0f;  // the global volume at that moment
    };

    void Play(std::string_view id) override;
    void PlayAt(std::string_view id, glm::vec3 worldPos, glm::vec3 listenerPos) override;
    void PlayMusic(std::string_view id) override;
    void StopMusic() override { music_.reset(); }
    void SetVolume(float volume) override;
    float Volume() const override { return volume_; }

    // Effects and music starts, in order.
    const std::vector<Played>& Plays() const { return plays_; }
    size_t Count(std::string_view id) const;
    // The music playing now.
    const std::optional<std::string>& Music() const { return music_; }
    void Clear() { plays_.clear(); }

  private:
    std::vector<Played> plays_;
    std::optional<std::string> music_;
    float volume_ = 1.0f;
};

}  // namespace dravel::platform
