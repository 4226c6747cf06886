// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/audio/SoundNullPlayer.h"

namespace dravel::platform {

// Records sound requests in memory instead of playing them. Effects and new music starts pass
// through Record, which raises a count per id and appends to a capped queue, so a count can exceed
// what the queue still holds. Clear resets both but keeps the volume and the current music.
void SoundNullPlayer::Play(std::string_view id) {
    Record({std::string(id), false, std::nullopt, std::nullopt, volume_});
}

void SoundNullPlayer::PlayAt(std::string_view id, glm::vec3 worldPos, glm::vec3 listenerPos) {
    Record({std::string(id), false, worldPos, listenerPos, volume_});
}

void SoundNullPlayer::PlayMusic(std::string_view id) {
    // A repeat of the current track is not recorded; after StopMusic the same id counts as a new
    // start.
    if (music_ == id) return;
    music_ = std::string(id);
    Record({std::string(id), true, std::nullopt, std::nullopt, volume_});
}

void SoundNullPlayer::SetVolume(float volume) { volume_ = ClampVolume(volume); }

size_t SoundNullPlayer::Count(std::string_view id) const {
    const auto found = counts_.find(id);
    return found != counts_.end() ? found->second : 0;
}

void SoundNullPlayer::Clear() {
    plays_.clear();
    counts_.clear();
}

void SoundNullPlayer::Record(Played played) {
    // Must precede the move below, since the key is read from played.
    ++counts_[played.id];
    if (plays_.size() == kKeptPlays) plays_.pop_front();
    plays_.push_back(std::move(played));
}

}  // namespace dravel::platform
