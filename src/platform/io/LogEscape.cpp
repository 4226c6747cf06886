// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/io/LogEscape.h"

#include <cstdio>

#include "platform/io/Utf8.h"

namespace dravel::platform {
namespace {

// Copies a message one UTF-8 sequence at a time, replacing whatever could break a line or steer a
// terminal with a printable escape. Bytes below 0x20, 0x7F and malformed bytes are escaped as
// bytes, hidden code points by their number, and the rest is copied unchanged.
bool IsHiddenCodePoint(char32_t cp) {
    const bool c1 = cp >= 0x80 && cp <= 0x9F;
    const bool separator = cp == 0x2028 || cp == 0x2029;
    const bool bidi = cp == 0x061C || cp == 0x200E || cp == 0x200F ||
                      (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
    return c1 || separator || bidi;
}

void AppendByte(std::string& out, unsigned char byte) {
    switch (byte) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", byte);
    out += hex;
}

void AppendCodePoint(std::string& out, char32_t cp) {
    char hex[7];
    std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned>(cp));
    out += hex;
}

}  // namespace

std::string LogEscape::Visible(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    while (!message.empty()) {
        const Utf8::Sequence sequence = Utf8::First(message);
        const auto lead = static_cast<unsigned char>(message[0]);
        // Length 0 means that no valid sequence starts here. Dropping just one byte lets decoding
        // pick up again at the next one and keeps the loop moving.
        if (sequence.length == 0) {
            AppendByte(out, lead);
            message.remove_prefix(1);
            continue;
        }
        if (lead < 0x20 || lead == 0x7F) {
            AppendByte(out, lead);
        } else if (IsHiddenCodePoint(sequence.codePoint)) {
            AppendCodePoint(out, sequence.codePoint);
        } else {
            out.append(message.substr(0, sequence.length));
        }
        message.remove_prefix(sequence.length);
    }
    return out;
}

}  // namespace dravel::platform
