// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A sound player without audio that records what played, so that tests can
// assert which sound ids the game played, where, and at what volume. It counts
// every play by sound id and keeps the last kKeptPlays plays in order, so that
// the record of a long headless run stays small.

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>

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

    static constexpr size_t kKeptPlays = 256;

    // The last effects and music starts, in order.
    const std::deque<Played>& Plays() const { return plays_; }
    // Plays of `id` since the start or the last Clear().
    size_t Count(std::string_view id) const;
    // The music playing now.
    const std::optional<std::string>& Music() const { return music_; }
    void Clear();

  private:
    void Record(Played played);

    std::deque<Played> plays_;
    std::map<std::string, size_t, std::less<>> counts_;
    std::optional<std::string> music_;
    float volume_ = 1.0f;
};

}  // namespace dravel::platform
