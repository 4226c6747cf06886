// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/UrlCodec.h"

namespace dravel::services {
namespace {

// Turns percent-escaped text back into bytes and checks separately whether bytes form printable
// UTF-8. Decode does not look at what the bytes mean, so "%00" or half a UTF-8 sequence passes
// through it; a caller that needs readable text runs IsPrintableUtf8 on the decoded result. The
// helpers report bad input as -1 or 0 instead of throwing.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of the UTF-8 sequence that starts with `lead`, 0 for a byte that cannot lead.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Decodes one sequence at the front of `text`; -1 when it is not well formed.
long CodePointAt(std::string_view text, size_t& length) {
    const auto lead = static_cast<unsigned char>(text[0]);
    length = SequenceLength(lead);
    if (length == 0 || length > text.size()) return -1;
    if (length == 1) return lead;
    // The mask keeps the lead byte's payload bits: for length 3 it is 0x0F, so E2 82 AC gives 2,
    // then 0x82, then 0x20AC.
    long value = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return -1;
        value = (value << 6) | (next & 0x3F);
    }
    // Indexed by length, the smallest value that needs that many bytes. It rejects overlong forms
    // such as E0 80 AF, which would give 0x2F.
    static constexpr long kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF) return -1;
    // Surrogates belong to UTF-16 and are not valid in UTF-8.
    if (value >= 0xD800 && value <= 0xDFFF) return -1;
    return value;
}

}  // namespace

std::optional<std::string> UrlCodec::Decode(std::string_view text, bool plusIsBlank) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both digits must exist: "%4" fails here, while "%41" gives 4 * 16 + 1 = 65, an "A".
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            // Pushed as it is, so "%2B" stays a plus sign even when plusIsBlank is set.
            decoded.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            decoded.push_back(plusIsBlank && c == '+' ? ' ' : c);
        }
    }
    return decoded;
}

bool UrlCodec::IsPrintableUtf8(std::string_view text) {
    while (!text.empty()) {
        size_t length = 0;
        const long codePoint = CodePointAt(text, length);
        // The -1 for a malformed sequence is also below 0x20, so this one test covers it, and
        // `length` is at least 1 when the prefix is removed.
        if (codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint < 0xA0)) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

}  // namespace dravel::services
