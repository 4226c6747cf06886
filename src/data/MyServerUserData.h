// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The other-user roster: each entry is another player's nickname and the
// character row name they use; the list is the roster file's one member.

#include <string>
#include <tuple>
#include <vector>

#include "platform/io/JsonField.h"

namespace dravel::data {

struct MyServerUserData {
    std::string Nick;
    std::string CharCode;

    bool operator==(const MyServerUserData&) const = default;

    static constexpr auto Fields() {
        return std::tuple{platform::Field{"Nick", &MyServerUserData::Nick},
                          platform::Field{"CharCode", &MyServerUserData::CharCode}};
    }
};

struct MyAnotherPlayerDataList {
    std::vector<MyServerUserData> List;

    bool operator==(const MyAnotherPlayerDataList&) const = default;

    static constexpr auto Fields() {
        return std::tuple{platform::Field{"List", &MyAnotherPlayerDataList::List}};
    }
};

}  // namespace dravel::data
