// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Refuses, on the header alone and before any body is read, what the services never
// take: too many header fields, ranges, bodies without a length (chunked ones too),
// multipart forms. Sizes are the parser's limits, not checked here.

#include <optional>

#include "services/HttpMessage.h"

namespace dravel::services {

class RequestGuard {
  public:
    struct Refusal {
        int status;
        const char* text;
        const char* kind;  // the refusal log's kind
    };

    static std::optional<Refusal> Check(const HttpRequest& head, size_t maxHeaderCount);
};

}  // namespace dravel::services
