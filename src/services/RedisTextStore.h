// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The shared text files as Redis strings under "dravel:web:<name>", so that several
// servers on one Redis serve the same files. A write returns once Redis has it; an
// asynchronous write waits for Redis on a pool of the store's own, one thread per
// connection.

#include <boost/asio/thread_pool.hpp>
#include <memory>

#include "services/RedisConnections.h"
#include "services/SharedTextStore.h"

namespace dravel::services {

class RedisTextStore : public SharedTextStore {
  public:
    explicit RedisTextStore(std::shared_ptr<RedisConnections> redis);
    // Waits for the writes still on their way.
    ~RedisTextStore() override;

    std::optional<std::string> Read(std::string_view name) override;
    bool Write(std::string_view name, std::string_view document) override;
    void WriteAsync(std::string_view name, std::string_view document, Done done) override;
    bool Seed(std::string_view name, std::string_view document) override;

  private:
    static std::string KeyOf(std::string_view name);

    std::shared_ptr<RedisConnections> redis_;
    boost::asio::thread_pool writers_{RedisConnections::kConnections};
};

}  // namespace dravel::services
