// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/scene/Templates.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace dravel::platform {

// Maps paths to builders, a later Register replacing an earlier one for the same path, and makes
// instances by running the builder on a newly created root between the world's BeginBuild and
// EndBuild.
void Templates::Register(std::string path, Builder builder) {
    builders_[std::move(path)] = std::move(builder);
}

bool Templates::Has(std::string_view path) const { return builders_.find(path) != builders_.end(); }

std::string Templates::InstanceName(std::string_view path) {
    const size_t slash = path.rfind('/');
    // Without a slash the whole path is the last part; "UI/AlertUI" gives "AlertUI(Clone)".
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return std::string(last) + "(Clone)";
}

GameObject* Templates::Instantiate(World& world, std::string_view path, GameObject* parent) const {
    const auto it = builders_.find(path);
    // Checked before BeginBuild, so an unknown path creates nothing and leaves no build open.
    if (it == builders_.end()) return nullptr;
    world.BeginBuild();
    GameObject& root = world.CreateObject(InstanceName(path), parent);
    it->second(root);
    world.EndBuild();
    return &root;
}

std::vector<std::string> Templates::Paths() const {
    std::vector<std::string> out;
    for (const auto& [path, builder] : builders_) out.push_back(path);
    return out;
}

}  // namespace dravel::platform
