// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// What a client sends the stand-in server: form bodies, escaped text, file
// names, documents to store and coupon codes, read or refused without harm.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/io/Log.h"
#include "services/CouponBook.h"
#include "services/FormFields.h"
#include "services/SharedFiles.h"
#include "services/UrlCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (dravel::platform::Log::SetQuiet(true), true);
    (void)quiet;
    using namespace dravel::services;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto form = FormFields::Parse(text)) {
        const std::string name = form->Get("file").value_or("");
        if (const auto file = SharedFiles::Find(name)) {
            SharedFiles::Accepts(file->kind, form->Get("data").value_or(""));
        }
    }
    UrlCodec::Decode(text, true);
    UrlCodec::Decode(text, false);
    UrlCodec::IsPrintableUtf8(text);
    CouponBook::Normalise(text);
    return 0;
}
