// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The shared text files as Redis strings under "dravel:web:<name>", so that several
// servers on one Redis serve the same files. A write returns once Redis has it.

#include <memory>

#include "services/RedisConnections.h"
#include "services/SharedTextStore.h"

namespace dravel::services {

class RedisTextStore : public SharedTextStore {
  public:
    explicit RedisTextStore(std::shared_ptr<RedisConnections> redis);

    std::optional<std::string> Read(std::string_view name) override;
    bool Write(std::string_view name, std::string_view document) override;
    bool Seed(std::string_view name, std::string_view document) override;

  private:
    static std::string KeyOf(std::string_view name);

    std::shared_ptr<RedisConnections> redis_;
};

}  // namespace dravel::services
