// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// One broadcast system alert: a random id that tells alerts apart, the
// sender's nickname and the finished, already localised text.

#include <cstdint>
#include <string>
#include <tuple>

#include "platform/io/JsonField.h"

namespace dravel::data {

struct MySystemAlertData {
    std::int32_t ID = 0;
    std::string Nick;
    std::string Text;

    bool operator==(const MySystemAlertData&) const = default;

    static constexpr auto Fields() {
        return std::tuple{platform::Field{"ID", &MySystemAlertData::ID},
                          platform::Field{"Nick", &MySystemAlertData::Nick},
                          platform::Field{"Text", &MySystemAlertData::Text}};
    }
};

}  // namespace dravel::data
