// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/SharedTextStore.h"

#include "platform/io/Log.h"
#include "services/FolderTextStore.h"
#include "services/RedisTextStore.h"

namespace dravel::services {

// Turns the address into one concrete store that the caller owns and uses through the interface.
// An empty address selects the folder store; one that does not parse gives a null pointer, which
// the caller must check for.
std::unique_ptr<SharedTextStore> SharedTextStore::Open(const std::string& address,
                                                       const std::filesystem::path& dataDir) {
    if (address.empty()) return std::make_unique<FolderTextStore>(dataDir);
    const std::optional<RedisTextStore::Address> redis = RedisTextStore::ParseAddress(address);
    if (!redis) {
        platform::Log::Write("Stand-in services: the store must be redis://HOST:PORT[/DB]");
        return nullptr;
    }
    return std::make_unique<RedisTextStore>(*redis);
}

}  // namespace dravel::services
