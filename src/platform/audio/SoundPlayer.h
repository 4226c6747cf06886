// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// What the game asks of sound: effects by sound id, effects placed in the
// world, one looping music track and a global volume from 0 to 1. Backends:
// SoundMixerPlayer (the audio device, silent when none opens) and
// SoundNullPlayer (records what played, for tests).

#include <algorithm>
#include <glm/glm.hpp>
#include <string_view>

namespace dravel::platform {

class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;

    virtual void Play(std::string_view id) = 0;
    // Pans with the x offset from the listener and fades with distance.
    virtual void PlayAt(std::string_view id, glm::vec3 worldPos, glm::vec3 listenerPos) = 0;
    // Loops until StopMusic or another PlayMusic; the same id again keeps playing.
    virtual void PlayMusic(std::string_view id) = 0;
    virtual void StopMusic() = 0;
    // Clamped to 0..1; applies to effects and music alike.
    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;

  protected:
    // 0..1; anything else, NaN included, is brought into range.
    static float ClampVolume(float volume) { return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f; }
};

}  // namespace dravel::platform
