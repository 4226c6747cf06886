// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The shared free board: its entries, oldest first, each with the writer's
// nickname, the entry number (a decimal text) and the text.

#include <string>
#include <tuple>
#include <vector>

#include "platform/io/JsonField.h"

namespace dravel::data {

struct MyFreeBoardSlot {
    std::string Nick;
    std::string Num;
    std::string Text;

    bool operator==(const MyFreeBoardSlot&) const = default;

    static constexpr auto Fields() {
        return std::tuple{platform::Field{"Nick", &MyFreeBoardSlot::Nick},
                          platform::Field{"Num", &MyFreeBoardSlot::Num},
                          platform::Field{"Text", &MyFreeBoardSlot::Text}};
    }
};

struct MyFreeBoardData {
    std::vector<MyFreeBoardSlot> List;

    bool operator==(const MyFreeBoardData&) const = default;

    static constexpr auto Fields() {
        return std::tuple{platform::Field{"List", &MyFreeBoardData::List}};
    }
};

}  // namespace dravel::data
