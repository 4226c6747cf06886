// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Store links name an app by its package id ("market://details?id=" and the
// id), which only a phone's store opens. On a desktop they open through a
// store address template, a setting in which "{id}" stands for the
// percent-encoded package id. Other addresses pass unchanged.

#include <optional>
#include <string>
#include <string_view>

namespace dravel::platform {

class StoreLink {
  public:
    static constexpr std::string_view kPrefix = "market://details?id=";
    static constexpr std::string_view kIdField = "{id}";

    // "market://details?id=" + `package`.
    static std::string For(std::string_view package);
    // The package id of a store link; none for any other address.
    static std::optional<std::string> PackageOf(std::string_view url);
    // The address to open on a desktop: a store link through `addressTemplate`
    // (unchanged while the template is empty), anything else as it is.
    static std::string ForDesktop(std::string_view url, std::string_view addressTemplate);
};

}  // namespace dravel::platform
