// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The sound recipes of the game, read from one TOML file (assets/sounds/
// Sounds.toml, whose header documents the format). Each top-level table is a
// sound id; its voices are note sequences written as text, with steps in
// beats of the sound's tempo. A recipe with a fault is logged and left out;
// an unreadable file gives an empty book.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/audio/SynthRecipe.h"

namespace dravel::platform {

class SynthRecipeBook {
  public:
    // `source` names the text in log lines.
    static SynthRecipeBook Parse(std::string_view tomlText, std::string_view source);
    static SynthRecipeBook Load(const std::filesystem::path& path);
    // The game's own recipe file.
    static std::filesystem::path DefaultPath();

    const std::map<std::string, SynthRecipe, std::less<>>& Recipes() const { return recipes_; }
    const SynthRecipe* Find(std::string_view id) const;

  private:
    std::map<std::string, SynthRecipe, std::less<>> recipes_;
};

}  // namespace dravel::platform
