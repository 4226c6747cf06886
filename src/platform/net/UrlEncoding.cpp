// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/net/UrlEncoding.h"

namespace dravel::platform {
namespace {

// Encodes text for form-style query values one byte at a time, so a character of several UTF-8
// bytes becomes several escapes. A literal "+" is not among the kept bytes and becomes "%2B",
// which keeps it apart from an encoded blank.
bool Kept(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
           c == '-' || c == '.' || c == '_';
}

}  // namespace

std::string UrlEncoding::Form(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (Kept(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // High four bits first: the byte 0xE9 gives "%E9". The unsigned loop variable keeps
            // both indexes within 0 to 15.
            out += kDigits[c >> 4];
            out += kDigits[c & 0x0F];
        }
    }
    return out;
}

}  // namespace dravel::platform
