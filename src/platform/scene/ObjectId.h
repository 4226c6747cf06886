// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A handle to a scene object: slot index plus generation. A handle whose object
// has been destroyed reads as empty, because the slot's generation moved on.

#include <cstdint>
#include <functional>

namespace dravel::platform {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never a live generation: a zero id is "none"

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

}  // namespace dravel::platform

template <>
struct std::hash<dravel::platform::ObjectId> {
    size_t operator()(const dravel::platform::ObjectId& id) const noexcept {
        return (static_cast<size_t>(id.generation) << 32) ^ id.index;
    }
};
