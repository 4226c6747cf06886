// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Every sound of the game rendered once at start-up from its recipe, looked up
// by sound id. Asking for an id without a recipe logs "Sound not found: <id>"
// the first time and gives nothing.

#include <map>
#include <set>
#include <string>
#include <string_view>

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
    size_t Size() const { return sounds_.size(); }

  private:
    std::map<std::string, SynthPcm, std::less<>> sounds_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace dravel::platform
