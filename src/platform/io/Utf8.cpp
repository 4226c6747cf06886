// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/io/Utf8.h"

namespace dravel::platform {
namespace {

// Reads UTF-8 by the bit patterns of its bytes. First decodes and fully checks one sequence, and
// Clean walks a text through it. The counting and cutting functions only tell continuation bytes
// (10xxxxxx) from the rest and check nothing else, so a stray continuation byte goes with whatever
// stands before it.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

Utf8::Sequence Utf8::First(std::string_view text) {
    if (text.empty()) return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    size_t len = 0;
    char32_t cp = 0;
    if (lead < 0x80) return {1, lead};
    if ((lead & 0xE0) == 0xC0) {
        len = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        len = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        len = 4;
        cp = lead & 0x07;
    } else {
        return {};
    }
    if (text.size() < len) return {};
    for (size_t i = 1; i < len; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(c)) return {};
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    // The smallest code point that needs each length, indexed by length. C0 80 decodes to 0, below
    // the 0x80 for two bytes, and is refused as overlong.
    constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    if (cp < kMin[len] || cp > 0x10FFFF || surrogate) return {};
    return {len, cp};
}

size_t Utf8::Utf16Units(std::string_view text) {
    size_t units = 0;
    for (unsigned char c : text) {
        // Each lead byte starts a code point; four-byte ones need a surrogate pair.
        if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

size_t Utf8::CodePoints(std::string_view text) {
    size_t n = 0;
    for (const char c : text) n += !IsContinuation(static_cast<unsigned char>(c));
    return n;
}

void Utf8::PopBack(std::string& text) {
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if (!IsContinuation(c)) return;
    }
}

std::string_view Utf8::Prefix(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t seen = 0; i < text.size(); ++i) {
        // Stops at the start of the code point after the last one wanted, so that one keeps its
        // continuation bytes. For "aéb" and a count of 2 the loop ends at byte 3; a count past the
        // end gives the whole text.
        if (!IsContinuation(static_cast<unsigned char>(text[i])) && seen++ == count) break;
    }
    return text.substr(0, i);
}

std::string Utf8::Clean(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const size_t len = First(text).length;
        const bool control =
            len == 1 && (static_cast<unsigned char>(text[0]) < 0x20 || text[0] == 0x7F);
        if (len > 0 && !control) out.append(text.substr(0, len));
        // Skipping a single byte after a malformed start lets decoding resume at the next good
        // sequence, and makes every pass shorten the text so the loop ends.
        text.remove_prefix(len > 0 ? len : 1);
    }
    return out;
}

}  // namespace dravel::platform
