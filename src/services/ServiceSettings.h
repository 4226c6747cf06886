// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The server's settings file "services.toml" in the data directory, which holds the
// service codes. Codes missing from it are made at random and stored (mode 0600);
// a file that cannot be read or holds a malformed code stops the server rather than
// being replaced, since games are set up with the codes it holds.

#include <optional>
#include <string_view>

#include "services/AtomicFileStore.h"
#include "services/ServiceCodes.h"

namespace dravel::services {

class ServiceSettings {
  public:
    static constexpr std::string_view kFileName = "services.toml";

    // The codes, with any missing ones made and saved; absent (and a log line that
    // never shows a code) when the file is unusable.
    static std::optional<ServiceCodes> LoadOrCreate(AtomicFileStore& store);
    // The settings file's text for `codes`.
    static std::string Format(const ServiceCodes& codes);
};

}  // namespace dravel::services
