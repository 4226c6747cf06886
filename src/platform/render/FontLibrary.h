// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The game's font: a family with Korean glyphs found through fontconfig
// (":lang=ko"), opened with SDL_ttf per pixel size, weight and outline width.
// An unknown family silently falls back to one without Hangul, so the face that
// came back is checked for a Hangul syllable and the result logged.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "platform/render/SdlDeleter.h"

namespace dravel::platform {

struct FontFace {
    std::string family;
    std::filesystem::path file;
    bool hasHangul = false;
};

class FontLibrary {
  public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face fontconfig gives for Korean text (bold: its bold member), if any.
    static std::optional<FontFace> FindKorean(bool bold);

    const std::optional<FontFace>& Face() const { return regular_; }
    // The font at `pixels` size; nullptr when no font could be opened.
    TTF_Font* Get(int pixels, bool bold, int outline);

  private:
    std::optional<FontFace> regular_;
    std::optional<FontFace> bold_;
    std::map<std::tuple<int, bool, int>, FontPtr> fonts_;
};

}  // namespace dravel::platform
