// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Percent-decoding of URL parts and form fields, strict: a "%" not followed by two
// hexadecimal digits is an error, never passed through.

#include <optional>
#include <string>
#include <string_view>

namespace dravel::services {

class UrlCodec {
  public:
    // Decodes %XX escapes; with `plusIsBlank` (form fields) also "+" as a blank.
    static std::optional<std::string> Decode(std::string_view text, bool plusIsBlank);
    // True when `text` is valid UTF-8 with no control characters.
    static bool IsPrintableUtf8(std::string_view text);
};

}  // namespace dravel::services
