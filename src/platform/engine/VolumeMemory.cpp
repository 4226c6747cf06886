// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/engine/VolumeMemory.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundPlayer.h"
#include "platform/io/PreferenceStore.h"

namespace dravel::platform {

// Carries the volume between the sound player and the preference store as a whole percentage. The
// constructor applies a stored value and then reads the player back as the baseline, so loading by
// itself stores nothing. The destructor takes the hook off the engine, so the engine must outlive
// this object.
std::int64_t VolumeMemory::Percent(float volume) {
    return std::clamp<std::int64_t>(std::lround(volume * 100.0f), 0, 100);
}

VolumeMemory::VolumeMemory(Engine& engine) : engine_(engine) {
    PreferenceStore& prefs = engine.Prefs();
    if (prefs.HasKey(kKey)) {
        const std::int64_t percent = std::clamp<std::int64_t>(prefs.GetInt(kKey, 100), 0, 100);
        engine.Sound().SetVolume(static_cast<float>(percent) / 100.0f);
    }
    stored_ = Percent(engine.Sound().Volume());
    engine.AddHook(*this);
}

VolumeMemory::~VolumeMemory() { engine_.RemoveHook(*this); }

void VolumeMemory::OnRender(Engine& engine) {
    const std::int64_t percent = Percent(engine.Sound().Volume());
    // A change too small to move the rounded percentage, such as 0.500 to 0.502, is not stored.
    if (percent == stored_) return;
    stored_ = percent;
    engine.Prefs().SetInt(kKey, percent);
}

}  // namespace dravel::platform
