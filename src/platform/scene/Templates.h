// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Object templates by path ("UI/AlertUI", "Unit/Stone_Lv1"). A template is a
// builder that fills a fresh root object with children, widgets, pictures and
// scene data; each game folder registers its own in its Templates.cpp.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace dravel::platform {

class GameObject;
class World;

class Templates {
  public:
    using Builder = std::function<void(GameObject& root)>;

    void Register(std::string path, Builder builder);
    bool Has(std::string_view path) const;
    // Makes an instance named after the path's last part plus "(Clone)" under
    // `parent` (nullptr = scene root); nullptr if no template has that path.
    GameObject* Instantiate(World& world, std::string_view path, GameObject* parent) const;
    std::vector<std::string> Paths() const;

    static std::string InstanceName(std::string_view path);

  private:
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace dravel::platform
