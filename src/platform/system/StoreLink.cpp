// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/system/StoreLink.h"

#include "platform/net/UrlEncoding.h"

namespace dravel::platform {

// Builds store links, takes the package id back out of them, and rewrites them through an address
// template. Taking the id out checks the prefix alone, so whatever follows it is returned, even an
// empty string.
std::string StoreLink::For(std::string_view package) {
    return std::string(kPrefix) + std::string(package);
}

std::optional<std::string> StoreLink::PackageOf(std::string_view url) {
    if (!url.starts_with(kPrefix)) return std::nullopt;
    return std::string(url.substr(kPrefix.size()));
}

std::string StoreLink::ForDesktop(std::string_view url, std::string_view addressTemplate) {
    const std::optional<std::string> package = PackageOf(url);
    if (!package || addressTemplate.empty()) return std::string(url);
    std::string out(addressTemplate);
    const std::string id = UrlEncoding::Form(*package);
    // The search resumes behind the inserted id, so inserted text is not scanned again. With id
    // "ab", "x/{id}/{id}" becomes "x/ab/ab".
    for (size_t at = out.find(kIdField); at != std::string::npos;
         at = out.find(kIdField, at + id.size())) {
        out.replace(at, kIdField.size(), id);
    }
    return out;
}

}  // namespace dravel::platform
