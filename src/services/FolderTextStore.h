// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The shared text files as files in the shared folder of the data directory, written
// atomically; writers of one file that wait together share one flush.

#include "services/AtomicFileStore.h"
#include "services/SharedTextStore.h"

namespace dravel::services {

class FolderTextStore : public SharedTextStore {
  public:
    explicit FolderTextStore(const std::filesystem::path& dataDir);

    std::optional<std::string> Read(std::string_view name) override;
    bool Write(std::string_view name, std::string_view document) override;
    bool Seed(std::string_view name, std::string_view document) override;

  private:
    static std::filesystem::path PathOf(std::string_view name);

    AtomicFileStore store_;
};

}  // namespace dravel::services
