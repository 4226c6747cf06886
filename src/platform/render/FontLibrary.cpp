// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/render/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "platform/io/Log.h"

namespace dravel::platform {
namespace {

// Finds a regular and a bold face through fontconfig at start, then opens fonts on demand and
// keeps them by size, weight and outline. Get depends on the constructor's result: without a
// regular face it returns nullptr for every request. Fonts stay open until the library is
// destroyed.
constexpr FcChar32 kHangulGa = 0xAC00;
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 256;

std::optional<FontFace> FaceOf(FcPattern* match) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    FontFace face;
    // The pattern owns this string, so it is copied into the face before FindKorean destroys the
    // match.
    face.file = reinterpret_cast<const char*>(file);
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
        face.family = reinterpret_cast<const char*>(family);
    }
    FcCharSet* chars = nullptr;
    face.hasHangul = FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
                     FcCharSetHasChar(chars, kHangulGa);
    return face;
}

}  // namespace

std::optional<FontFace> FontLibrary::FindKorean(bool bold) {
    if (FcInit() == FcFalse) return std::nullopt;
    const char* query = bold ? ":lang=ko:weight=bold" : ":lang=ko";
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(query));
    if (pattern == nullptr) return std::nullopt;
    // Fontconfig expects the configuration's substitutions and then the defaults to be applied to
    // a pattern before it is matched.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return std::nullopt;
    std::optional<FontFace> face = FaceOf(match);
    // FcFontMatch hands over a new pattern, which must be released here separately from the query
    // pattern.
    FcPatternDestroy(match);
    return face;
}

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) {
        Log::Write(std::string("Font library failed to start: ") + TTF_GetError());
        return;
    }
    regular_ = FindKorean(false);
    bold_ = FindKorean(true);
    if (!regular_) {
        Log::Write("Font: none found");
        return;
    }
    Log::Write("Font: " + regular_->family + " (" + regular_->file.string() + ")");
    if (!regular_->hasHangul) Log::Write("Font without Hangul: " + regular_->family);
    // Dropping a bold face without Hangul makes Get embolden the regular face instead.
    if (bold_ && !bold_->hasHangul) bold_.reset();
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before SDL_ttf shuts down; left to the member's own destructor, they
    // would close after TTF_Quit.
    fonts_.clear();
    TTF_Quit();
}

TTF_Font* FontLibrary::Get(int pixels, bool bold, int outline) {
    if (!regular_) return nullptr;
    // Clamping before the key is built lets out-of-range sizes share an entry: 300 and 256 both
    // use the font at 256.
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    const auto key = std::make_tuple(pixels, bold, outline);
    // The entry may hold nullptr from an earlier failure, which is returned without trying again.
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    const FontFace& face = bold && bold_ ? *bold_ : *regular_;
    FontPtr font(TTF_OpenFont(face.file.c_str(), pixels));
    if (!font) {
        // Kept as an empty entry so that the failure is logged once per size.
        Log::Write("Font failed to open: " + face.file.string() + " (" + TTF_GetError() + ")");
        fonts_.emplace(key, nullptr);
        return nullptr;
    }
    // Without a bold face of its own, the regular one is emboldened.
    if (bold && !bold_) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(font.get(), outline);
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    // The map takes ownership on the next line, so the caller gets a borrowed pointer and must not
    // close it.
    TTF_Font* raw = font.get();
    fonts_.emplace(key, std::move(font));
    return raw;
}

}  // namespace dravel::platform
