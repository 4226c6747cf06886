// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The JSON documents the game reads from its store and from the game web
// server: any text is read or refused without harm, and what is read writes
// out in a form that reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/MyFreeBoardData.h"
#include "data/MyServerUserData.h"
#include "data/MySystemAlertData.h"
#include "data/SaveUserData.h"
#include "platform/io/JsonReader.h"
#include "platform/io/JsonWriter.h"
#include "platform/io/Log.h"

namespace {

template <class Record>
void ReadAndRoundTrip(std::string_view text) {
    const auto record = dravel::platform::FromJson<Record>(text);
    if (!record) return;
    const std::string written = dravel::platform::ToJson(*record);
    const auto again = dravel::platform::FromJson<Record>(written);
    if (!again || dravel::platform::ToJson(*again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (dravel::platform::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadAndRoundTrip<dravel::data::SaveUserData>(text);
    ReadAndRoundTrip<dravel::data::MyAnotherPlayerDataList>(text);
    ReadAndRoundTrip<dravel::data::MySystemAlertData>(text);
    ReadAndRoundTrip<dravel::data::MyFreeBoardData>(text);
    return 0;
}
