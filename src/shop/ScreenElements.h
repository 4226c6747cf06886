// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// What the shop screens do with their named elements and with each other:
// find a component at a child path, show or hide an element that may be
// gone, and close a screen in favour of a fresh copy of another.

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/scene/ComponentRef.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CenterList.h"

namespace dravel::shop {

class ScreenElements {
  public:
    template <class T>
    static T* At(const platform::GameObject& root, std::string_view path) {
        platform::GameObject* go = root.Find(path);
        return go != nullptr ? go->GetComponent<T>() : nullptr;
    }

    static void SetActive(const platform::ObjectRef& element, bool active) {
        if (platform::GameObject* go = element.Get()) go->SetActive(active);
    }

    // The centring list on `element`, if it is still there.
    static platform::CenterList* List(const platform::ObjectRef& element) {
        platform::GameObject* go = element.Get();
        return go != nullptr ? go->GetComponent<platform::CenterList>() : nullptr;
    }
    // The slot at rest in the middle of that list and its position; none
    // while the list moves.
    static const platform::GameObject* CenteredSlot(const platform::ObjectRef& list) {
        const platform::CenterList* centring = List(list);
        return centring != nullptr ? centring->Centered() : nullptr;
    }
    static std::optional<std::size_t> CenteredIndex(const platform::ObjectRef& list) {
        const platform::CenterList* centring = List(list);
        return centring != nullptr ? centring->CenteredIndex() : std::nullopt;
    }

    // Moves every widget below `root` `by` steps nearer, as when an object made
    // for the field's screens is shown over a screen's own pictures.
    static void RaiseDepth(platform::GameObject& root, int by);

    // Closes `screen` and opens `path` under the main UI.
    static platform::GameObject* Replace(platform::GameObject& screen, std::string_view path);
    // The same with the white flash over it, as after a purchase.
    static platform::GameObject* Reload(platform::GameObject& screen, std::string_view path);
    // The white flash "Effect/WhiteEffect_01" under the main UI.
    static void Flash();
};

}  // namespace dravel::shop
