// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/render/TextureStore.h"

#include <utility>

namespace dravel::platform {

const StoredTexture* TextureStore::Find(std::string_view key, uint64_t frame) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUsed = frame;
    return &it->second.view;
}

const StoredTexture& TextureStore::Insert(std::string_view key, TexturePtr texture, int w, int h,
                                          uint64_t frame, SliceBands bands) {
    Entry entry;
    entry.view = {texture.get(), w, h, std::move(bands)};
    entry.owned = std::move(texture);
    entry.lastUsed = frame;
    auto [it, inserted] = entries_.insert_or_assign(std::string(key), std::move(entry));
    return it->second.view;
}

void TextureStore::Sweep(uint64_t frame, uint64_t maxAge) {
    std::erase_if(entries_,
                  [&](const auto& item) { return item.second.lastUsed + maxAge < frame; });
}

}  // namespace dravel::platform
