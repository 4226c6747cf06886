// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/render/TextCache.h"

#include <array>

namespace dravel::platform {
namespace {

constexpr uint64_t kUnusedFrames = 45 * 10;

uint8_t Channel(float v) { return static_cast<uint8_t>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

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

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts) {}

const char* TextCache::Terminated(std::string_view text) {
    buffer_.assign(text);
    return buffer_.c_str();
}

const StoredTexture* TextCache::Get(std::string_view text, int pixels, glm::vec4 color, bool bold,
                                    int outline, uint64_t frame) {
    if (text.empty()) return nullptr;
    const SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), 255};
    key_.assign(text);
    key_ += '\x1f';
    AppendNumber(key_, static_cast<uint32_t>(pixels));
    key_ += bold ? 'b' : 'r';
    AppendNumber(key_, static_cast<uint32_t>(outline));
    key_ += '#';
    AppendNumber(key_, (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b);
    if (const StoredTexture* hit = textures_.Find(key_, frame)) {
        return hit->texture != nullptr ? hit : nullptr;
    }
    TTF_Font* font = fonts_.Get(pixels, bold, outline);
    if (font == nullptr) return nullptr;
    SurfacePtr surface(TTF_RenderUTF8_Blended(font, Terminated(text), c));
    TexturePtr texture;
    if (surface) texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    const int w = surface ? surface->w : 0;
    const int h = surface ? surface->h : 0;
    const StoredTexture& stored = textures_.Insert(key_, std::move(texture), w, h, frame);
    return stored.texture != nullptr ? &stored : nullptr;
}

float TextCache::Width(std::string_view text, int pixels, bool bold) {
    TTF_Font* font = fonts_.Get(pixels, bold, 0);
    int w = 0;
    int h = 0;
    if (font == nullptr || text.empty() || TTF_SizeUTF8(font, Terminated(text), &w, &h) != 0) {
        return 0.0f;
    }
    return static_cast<float>(w);
}

int TextCache::LineSkip(int pixels, bool bold) {
    TTF_Font* font = fonts_.Get(pixels, bold, 0);
    return font != nullptr ? TTF_FontLineSkip(font) : pixels;
}

void TextCache::Sweep(uint64_t frame) { textures_.Sweep(frame, kUnusedFrames); }

}  // namespace dravel::platform
