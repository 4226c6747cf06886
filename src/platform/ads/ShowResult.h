// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// How a rewarded video ended.

#include <functional>

namespace dravel::platform::ads {

enum class ShowResult { Finished, Skipped, Failed };

using ShowCallback = std::function<void(ShowResult)>;

}  // namespace dravel::platform::ads
