// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/render/TextureStore.h"

#include <algorithm>
#include <utility>

namespace dravel::platform {

// Keeps textures in a map by key, each entry owning its texture and optional pixel surface and
// carrying the frame of its last use. Insert and Find both stamp that frame and Sweep compares it
// with the current one, so an entry that is drawn without a Find still ages.
const StoredTexture* TextureStore::Find(std::string_view key, uint64_t frame) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUsed = frame;
    return &it->second.view;
}

const StoredTexture& TextureStore::Insert(std::string_view key, TexturePtr texture,
                                          StoredTexture view, uint64_t frame, SurfacePtr pixels) {
    Entry entry;
    // The view borrows raw pointers, so they are read before the owners move into the entry.
    view.texture = texture.get();
    view.pixels = pixels.get();
    entry.pixels = std::move(pixels);
    entry.view = std::move(view);
    entry.owned = std::move(texture);
    entry.lastUsed = frame;
    auto [it, inserted] = entries_.insert_or_assign(std::string(key), std::move(entry));
    return it->second.view;
}

TexturePtr TextureStore::MakeTexture(SDL_Renderer* renderer, SDL_Surface& argb) {
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, &argb));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

bool TextureStore::Opaque(const SDL_Surface& argb) {
    for (int y = 0; y < argb.h; ++y) {
        // Rows are stepped by pitch in bytes, since a row may be padded beyond its w pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb.pixels) + static_cast<ptrdiff_t>(y) * argb.pitch);
        if (!std::all_of(row, row + argb.w, [](uint32_t p) { return p >> 24 == 0xFF; }))
            return false;
    }
    return true;
}

void TextureStore::Sweep(uint64_t frame, uint64_t maxAge) {
    // With maxAge 10 at frame 100, an entry last used in frame 90 stays (100 < 100 fails) and one
    // from 89 goes.
    std::erase_if(entries_,
                  [&](const auto& item) { return item.second.lastUsed + maxAge < frame; });
}

}  // namespace dravel::platform
