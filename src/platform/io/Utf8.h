// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The few UTF-8 operations text entry and the log need: counting code points
// and UTF-16 units, dropping code points, telling well-formed sequences, and
// keeping only those of typed text.

#include <string>
#include <string_view>

namespace dravel::platform {

class Utf8 {
  public:
    static size_t CodePoints(std::string_view text);
    // Length in UTF-16 code units: code points past the basic plane count twice.
    static size_t Utf16Units(std::string_view text);
    struct Sequence {
        size_t length = 0;  // bytes; 0 when malformed
        char32_t codePoint = 0;
    };
    // The sequence at the start of `text`; malformed (length 0) when it is cut
    // short, overlong, a surrogate or beyond U+10FFFF.
    static Sequence First(std::string_view text);
    // Removes the last code point, if any.
    static void PopBack(std::string& text);
    // The first `count` code points of `text`.
    static std::string_view Prefix(std::string_view text, size_t count);
    // `text` without malformed sequences and control characters.
    static std::string Clean(std::string_view text);
};

}  // namespace dravel::platform
