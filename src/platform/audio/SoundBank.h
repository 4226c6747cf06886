// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Every sound of the game rendered from its recipe, looked up by sound id.
// The sounds are rendered one after another on a thread of the bank's own, so
// that start-up does not wait for them; a sound asked for before its turn is
// rendered at once by the thread that asks (or waited for, when the bank's
// thread is on it). Asking for an id without a recipe logs
// "Sound not found: <id>" the first time and gives nothing.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "platform/audio/Synth.h"
#include "platform/audio/SynthRecipeBook.h"

namespace dravel::platform {

class SoundBank {
  public:
    SoundBank() = default;
    explicit SoundBank(const SynthRecipeBook& book);
    // Renders the game's own recipe file.
    static SoundBank FromAssets();

    const SynthPcm* Find(std::string_view id) const;
    size_t Size() const { return sounds_ ? sounds_->byId.size() : 0; }

  private:
    struct Sound {
        explicit Sound(SynthRecipe r) : recipe(std::move(r)) {}
        const SynthPcm& Rendered();

        SynthRecipe recipe;
        std::once_flag once;
        SynthPcm pcm;
    };
    // Shared with the rendering thread, which it outlives.
    struct Sounds {
        ~Sounds();
        std::map<std::string, Sound, std::less<>> byId;
        std::atomic<bool> stop{false};
        std::thread renderer;
    };

    std::unique_ptr<Sounds> sounds_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace dravel::platform
