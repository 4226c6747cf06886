// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The settings file is written by hand: any text gives settings, with a log
// line for what it could not use.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/io/Log.h"
#include "platform/io/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (dravel::platform::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    dravel::platform::Settings::Parse(text, "fuzz").Summary();
    return 0;
}
