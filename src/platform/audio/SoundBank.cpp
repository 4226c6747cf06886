// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/audio/SoundBank.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/io/Log.h"

namespace dravel::platform {
namespace {

// Renders the sounds on a background thread while Find can render one on demand. The map is filled
// before the thread starts and keeps its entries until destruction, so both sides search it
// without a lock; each Sound's once_flag guards its samples.
constexpr int kNiceness = 10;

}  // namespace

const SynthPcm& SoundBank::Sound::Rendered() {
    // Once rendered, pcm no longer changes, so callers may keep the reference while the bank
    // lives.
    std::call_once(once, [this] { pcm = Synth::Render(recipe); });
    return pcm;
}

SoundBank::Sounds::~Sounds() {
    // The flag is read between sounds, so the join waits for at most the one being rendered. It
    // must finish before byId is destroyed.
    stop = true;
    if (renderer.joinable()) renderer.join();
}

SoundBank::SoundBank(const SynthRecipeBook& book) : sounds_(std::make_unique<Sounds>()) {
    for (const auto& [id, recipe] : book.Recipes()) sounds_->byId.try_emplace(id, recipe);
    // Captures the Sounds object rather than the bank, so the pointer stays good when the bank is
    // moved.
    sounds_->renderer = std::thread([sounds = sounds_.get()] {
        pthread_setname_np(pthread_self(), "dravel-sounds");
        // Behind the frames on a busy machine: a sound wanted now is made by the caller.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceness);
        for (auto& [id, sound] : sounds->byId) {
            if (sounds->stop) return;
            sound.Rendered();
        }
    });
}

SoundBank SoundBank::FromAssets() {
    return SoundBank(SynthRecipeBook::Load(SynthRecipeBook::DefaultPath()));
}

const SynthPcm* SoundBank::Find(std::string_view id) const {
    if (sounds_) {
        const auto found = sounds_->byId.find(id);
        if (found != sounds_->byId.end()) return &found->second.Rendered();
    }
    if (reported_.emplace(id).second) Log::Write("Sound not found: " + std::string(id));
    return nullptr;
}

}  // namespace dravel::platform
