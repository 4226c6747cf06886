// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Common base of the game's scene behaviours. The engine's component already
// reaches its own object and transform without a lookup (gameObject(),
// transform()), so the base adds nothing but the shared lineage.

#include "platform/scene/Component.h"

namespace dravel::data {

class MyClass : public platform::Component {};

}  // namespace dravel::data
