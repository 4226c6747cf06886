// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/audio/SoundBank.h"

#include "platform/io/Log.h"

namespace dravel::platform {

SoundBank::SoundBank(const SynthRecipeBook& book) {
    for (const auto& [id, recipe] : book.Recipes()) sounds_.emplace(id, Synth::Render(recipe));
}

SoundBank SoundBank::FromAssets() {
    return SoundBank(SynthRecipeBook::Load(SynthRecipeBook::DefaultPath()));
}

const SynthPcm* SoundBank::Find(std::string_view id) const {
    const auto found = sounds_.find(id);
    if (found != sounds_.end()) return &found->second;
    if (reported_.emplace(id).second) Log::Write("Sound not found: " + std::string(id));
    return nullptr;
}

}  // namespace dravel::platform
