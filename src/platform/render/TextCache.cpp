// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/render/TextCache.h"

#include <array>

namespace dravel::platform {
namespace {

constexpr uint64_t kUnusedFrames = 45 * 10;

// Adding 0.5 rounds to the nearest step, so 0.5 becomes 128; clamping first keeps the cast within
// 0 to 255.
uint8_t Channel(float v) { return static_cast<uint8_t>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Digits come out lowest first and are appended in reverse. Ten are enough for the largest 32-bit
// value, and the do loop still writes one for zero.
void AppendNumber(std::string& out, uint32_t value) {
    std::array<char, 10> digits{};
    size_t n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0) out += digits[--n];
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts, bool keepPixels)
    : renderer_(renderer), fonts_(fonts), keepPixels_(keepPixels) {}

const char* TextCache::Terminated(std::string_view text) {
    // A string_view need not end in a null. The pointer returned holds only until the next call
    // reuses the buffer.
    buffer_.assign(text);
    return buffer_.c_str();
}

const StoredTexture* TextCache::Get(std::string_view text, int pixels, glm::vec4 color, bool bold,
                                    int outline, uint64_t frame) {
    if (text.empty()) return nullptr;
    const SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), 255};
    key_.assign(text);
    // The separator keeps text and size apart: without it "A1" at size 2 and "A" at size 12 would
    // start alike. "Hi" at 24, bold, outline 2, in red ends as 24b2#16711680 after the separator.
    key_ += '\x1f';
    AppendNumber(key_, static_cast<uint32_t>(pixels));
    key_ += bold ? 'b' : 'r';
    AppendNumber(key_, static_cast<uint32_t>(outline));
    key_ += '#';
    AppendNumber(key_, (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b);
    if (const StoredTexture* hit = textures_.Find(key_, frame)) {
        // An entry without a texture records an earlier failure, so the text is not rendered again
        // on each call.
        return hit->texture != nullptr ? hit : nullptr;
    }
    TTF_Font* font = fonts_.Get(pixels, bold, outline);
    // Nothing is stored here, so the next call asks for the font again.
    if (font == nullptr) return nullptr;
    // Blended text comes in ARGB8888.
    SurfacePtr surface(TTF_RenderUTF8_Blended(font, Terminated(text), c));
    TexturePtr texture(surface ? TextureStore::MakeTexture(renderer_, *surface) : nullptr);
    StoredTexture view;
    // The size is read now because the surface may be moved into the store below. A failed render
    // is stored too, with size 0.
    view.w = surface ? surface->w : 0;
    view.h = surface ? surface->h : 0;
    const StoredTexture& stored = textures_.Insert(key_, std::move(texture), std::move(view), frame,
                                                   keepPixels_ ? std::move(surface) : nullptr);
    return stored.texture != nullptr ? &stored : nullptr;
}

// Colour and outline are not in the key: the width is measured with outline 0.
float TextCache::Width(std::string_view text, int pixels, bool bold, uint64_t frame) {
    key_.assign(text);
    key_ += '\x1f';
    AppendNumber(key_, static_cast<uint32_t>(pixels));
    key_ += bold ? 'b' : 'r';
    if (const auto it = widths_.find(key_); it != widths_.end()) {
        it->second.lastUsed = frame;
        return it->second.width;
    }
    TTF_Font* font = fonts_.Get(pixels, bold, 0);
    int w = 0;
    int h = 0;
    // Failures and empty text are kept as width 0 and count as measured.
    if (font == nullptr || text.empty() || TTF_SizeUTF8(font, Terminated(text), &w, &h) != 0) {
        w = 0;
    }
    widths_.emplace(key_, Measured{static_cast<float>(w), frame});
    return static_cast<float>(w);
}

int TextCache::LineSkip(int pixels, bool bold) {
    TTF_Font* font = fonts_.Get(pixels, bold, 0);
    // Without a font the size itself serves as the line distance.
    return font != nullptr ? TTF_FontLineSkip(font) : pixels;
}

void TextCache::Sweep(uint64_t frame) {
    textures_.Sweep(frame, kUnusedFrames);
    // A width last used in frame 100 survives the sweep of frame 550 and goes in that of 551.
    std::erase_if(widths_, [frame](const auto& item) {
        return item.second.lastUsed + kUnusedFrames < frame;
    });
}

}  // namespace dravel::platform
