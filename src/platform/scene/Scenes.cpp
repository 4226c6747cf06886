// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/scene/Scenes.h"

namespace dravel::platform {

// Keeps a map from scene names to builders: registering a name again replaces its builder, and
// Find gives null for an unknown name instead of adding an entry.
void Scenes::Register(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool Scenes::Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

const Scenes::Builder* Scenes::Find(std::string_view name) const {
    const auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

}  // namespace dravel::platform
