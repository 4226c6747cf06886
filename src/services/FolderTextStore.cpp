// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/FolderTextStore.h"

#include "services/SharedFiles.h"

namespace dravel::services {

FolderTextStore::FolderTextStore(const std::filesystem::path& dataDir) : store_(dataDir) {}

std::filesystem::path FolderTextStore::PathOf(std::string_view name) {
    return std::filesystem::path(SharedFiles::kFolder) / name;
}

std::optional<std::string> FolderTextStore::Read(std::string_view name) {
    return store_.Read(PathOf(name));
}

bool FolderTextStore::Write(std::string_view name, std::string_view document) {
    return store_.Write(PathOf(name), document);
}

bool FolderTextStore::Seed(std::string_view name, std::string_view document) {
    return store_.Exists(PathOf(name)) || store_.Write(PathOf(name), document);
}

}  // namespace dravel::services
