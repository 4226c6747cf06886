// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/audio/SoundNullPlayer.h"

#include <algorithm>

namespace dravel::platform {

void SoundNullPlayer::Play(std::string_view id) {
    plays_.push_back({std::string(id), false, std::nullopt, std::nullopt, volume_});
}

void SoundNullPlayer::PlayAt(std::string_view id, glm::vec3 worldPos, glm::vec3 listenerPos) {
    plays_.push_back({std::string(id), false, worldPos, listenerPos, volume_});
}

void SoundNullPlayer::PlayMusic(std::string_view id) {
    if (music_ == id) return;
    music_ = std::string(id);
    plays_.push_back({std::string(id), true, std::nullopt, std::nullopt, volume_});
}

void SoundNullPlayer::SetVolume(float volume) { volume_ = ClampVolume(volume); }

size_t SoundNullPlayer::Count(std::string_view id) const {
    return static_cast<size_t>(
        std::count_if(plays_.begin(), plays_.end(), [&](const Played& p) { return p.id == id; }));
}

}  // namespace dravel::platform
