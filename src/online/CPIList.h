// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The cross-promotion service's offer list: {"list":[{"AppName","Package",
// "Icon","Featured","Result"}]}; an offer with Result 0 is not shown.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/io/JsonField.h"

namespace dravel::online {

struct CPIData {
    std::string AppName;
    std::string Package;
    std::string Icon;  // the icon's URL
    std::string Featured = "0";
    std::int32_t Result = 0;

    static constexpr auto Fields() {
        return std::tuple{platform::Field{"AppName", &CPIData::AppName},
                          platform::Field{"Package", &CPIData::Package},
                          platform::Field{"Icon", &CPIData::Icon},
                          platform::Field{"Featured", &CPIData::Featured},
                          platform::Field{"Result", &CPIData::Result}};
    }
};

struct CPIList {
    std::vector<CPIData> list;

    static constexpr auto Fields() { return std::tuple{platform::Field{"list", &CPIList::list}}; }
};

}  // namespace dravel::online
