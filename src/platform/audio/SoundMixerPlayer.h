// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The sound player on the audio device (SDL_mixer). Effects share a group of
// channels, the oldest giving way when all are busy; music loops on a reserved
// channel. The device opens when the first sound plays, so that start-up does
// not wait for the sound system. When no audio device opens it logs one line
// and plays nothing, and the game runs on as before.

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundPlacement.h"
#include "platform/audio/SoundPlayer.h"

namespace dravel::platform {

class SoundMixerPlayer : public SoundPlayer {
  public:
    explicit SoundMixerPlayer(SoundBank bank);
    ~SoundMixerPlayer() override;
    SoundMixerPlayer(const SoundMixerPlayer&) = delete;
    SoundMixerPlayer& operator=(const SoundMixerPlayer&) = delete;

    // Opens the device unless it has tried before; false when it did not
    // open and everything stays silent.
    bool IsOpen();

    void Play(std::string_view id) override;
    void PlayAt(std::string_view id, glm::vec3 worldPos, glm::vec3 listenerPos) override;
    void PlayMusic(std::string_view id) override;
    void StopMusic() override;
    void SetVolume(float volume) override;
    float Volume() const override { return volume_; }

  private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };

    // The chunk of a known id while the device is open; logs unknown ids once.
    Mix_Chunk* Chunk(std::string_view id);
    void PlayEffect(std::string_view id, SoundPlacement placement);

    // Declared first so that it outlives the chunks that point into its samples.
    SoundBank bank_;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>, std::less<>> chunks_;
    std::optional<std::string> music_;
    float volume_ = 1.0f;
    bool tried_ = false;
    bool open_ = false;
};

}  // namespace dravel::platform
