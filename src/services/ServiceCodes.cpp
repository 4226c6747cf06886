// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/ServiceCodes.h"

namespace dravel::services {

// Gathers the differing bits of each byte pair in one value, so equal-length codes are read to the
// end; an empty expected code matches nothing.
bool ServiceCodes::Matches(std::string_view expected, std::string_view given) {
    if (expected.empty() || expected.size() != given.size()) return false;
    unsigned char difference = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        difference |= static_cast<unsigned char>(expected[i] ^ given[i]);
    }
    return difference == 0;
}

}  // namespace dravel::services
