// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Keeps the sound player's global volume across runs. Made once the sound
// player and the preference store are in place, it sets the volume stored by
// an earlier run, if any, over the settings' starting volume; each later
// change (the settings menu's sound button) is stored, as a percentage under
// "Sound.Volume", at the end of the frame that made it.

#include <cstdint>
#include <string_view>

#include "platform/engine/Engine.h"

namespace dravel::platform {

class VolumeMemory : public FrameHook {
  public:
    static constexpr std::string_view kKey = "Sound.Volume";

    explicit VolumeMemory(Engine& engine);
    ~VolumeMemory() override;
    VolumeMemory(const VolumeMemory&) = delete;
    VolumeMemory& operator=(const VolumeMemory&) = delete;

    void OnRender(Engine& engine) override;

  private:
    static std::int64_t Percent(float volume);

    Engine& engine_;
    std::int64_t stored_;
};

}  // namespace dravel::platform
