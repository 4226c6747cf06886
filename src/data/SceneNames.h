// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The names of the game's scenes, for every screen that loads one.

namespace dravel::data {

inline constexpr const char* kLogoScene = "LogoScene";
inline constexpr const char* kMainScene = "MainScene";
inline constexpr const char* kResetScene = "ResetScene";

}  // namespace dravel::data
