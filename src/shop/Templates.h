// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The stage screens (the stage list, the title card and the stage reset), the
// shop hub with its pickaxe and character shops, the no-crystal notice and
// the white flash; and the portals of the field.

namespace dravel::platform {
class GameObject;
class Templates;
}  // namespace dravel::platform

namespace dravel::shop {

void RegisterShopTemplates(platform::Templates& templates);

// Turns the children of the field's portal group, each named after its
// PotalType ("NormalStage", "InstanceStage", "Reset"), into portals; the
// instance portal gets a sign with its cost above it.
void BuildPotals(platform::GameObject& group);

}  // namespace dravel::shop
