// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "shop/ScreenElements.h"

#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "platform/scene/World.h"
#include "platform/ui/Widget.h"

namespace dravel::shop {

// Swaps one shop screen for another under the main UI, with or without a white flash, and shifts
// widgets in depth. Replace returns null when the old screen is already closing; Reload passes
// that null on and flashes just for a screen that was really made.
platform::GameObject* ScreenElements::Replace(platform::GameObject& screen, std::string_view path) {
    // A second press in the frame the screen closes opens nothing more.
    if (screen.IsDestroying()) return nullptr;
    screen.GetWorld().Destroy(screen);
    return data::SimpleScript::MakeObjectWithParent(path, data::MyUtil::GetMainUI());
}

platform::GameObject* ScreenElements::Reload(platform::GameObject& screen, std::string_view path) {
    platform::GameObject* fresh = Replace(screen, path);
    if (fresh != nullptr) Flash();
    return fresh;
}

void ScreenElements::RaiseDepth(platform::GameObject& root, int by) {
    // Each widget moves by the same amount, so their order among themselves stays. Repeated calls
    // add up.
    for (platform::Widget* widget : root.GetComponentsInChildren<platform::Widget>(true))
        widget->SetDepth(widget->Depth() + by);
}

void ScreenElements::Flash() {
    data::SimpleScript::MakeObjectWithParent("Effect/WhiteEffect_01", data::MyUtil::GetMainUI());
}

}  // namespace dravel::shop
