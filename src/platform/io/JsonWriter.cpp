// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/io/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace dravel::platform {
namespace {

// Appends the primitive pieces of a JSON document to one growing string, out_, in the order of the
// calls. Text goes through NextCodePoint, which decodes UTF-8, and then AppendEscaped, which emits
// only ASCII, so the encoding of the input never reaches the output. Numbers are formatted by
// std::to_chars, which ignores the locale. Commas, brackets and nesting are not checked here; the
// caller has to make its calls in a valid order.
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[pos], advancing pos; malformed input
// (bad lead byte, short or overlong sequence, surrogate, past U+10FFFF)
// consumes one byte and yields U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& pos) {
    // `pos` must be below text.size(). Each path below advances it by at least one, which is what
    // ends the loop in String.
    const auto lead = static_cast<unsigned char>(text[pos]);
    size_t length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++pos;
        return kReplacement;
    }
    // Has to precede the loop, which reads text[pos + i] without a bounds check of its own.
    if (pos + length > text.size()) {
        ++pos;
        return kReplacement;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            // Skips only the lead byte, so a good character after a broken one survives: C3 41
            // gives U+FFFD and then "A".
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Smallest code point that needs each length, indexed by length. The bytes C0 AF decode to
    // 0x2F, below the 0x80 for two bytes, and are rejected as overlong.
    constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += length;
    return cp;
}

void AppendUnitEscape(std::string& out, char32_t unit) {
    constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\u";
    // Writes four digits, highest first, so `unit` must fit in 16 bits; larger code points are
    // split by the caller.
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(unit >> shift) & 0xF]);
}

void AppendEscaped(std::string& out, char32_t cp) {
    switch (cp) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\r':
            out += "\\r";
            return;
        default:
            break;
    }
    if (cp >= 0x20 && cp <= 0x7E && cp != '<') {
        out.push_back(static_cast<char>(cp));
    } else if (cp <= 0xFFFF) {
        AppendUnitEscape(out, cp);
    } else {
        const char32_t offset = cp - 0x10000;
        AppendUnitEscape(out, 0xD800 + (offset >> 10));
        AppendUnitEscape(out, 0xDC00 + (offset & 0x3FF));
    }
}

// Keeps the value in its own type, because the shortest text depends on it: 0.1f gives "0.1", but
// widened to double it would give "0.10000000149011612".
template <class F>
void AppendShortest(std::string& out, F value) {
    // JSON has no form for NaN or infinity, and to_chars would write words such as "nan" or "inf".
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace

void JsonWriter::String(std::string_view text) {
    out_.push_back('"');
    for (size_t pos = 0; pos < text.size();) AppendEscaped(out_, NextCodePoint(text, pos));
    out_.push_back('"');
}

void JsonWriter::Int(std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void JsonWriter::Double(double value) { AppendShortest(out_, value); }

void JsonWriter::Float(float value) { AppendShortest(out_, value); }

void JsonWriter::Bool(bool value) { out_ += value ? "true" : "false"; }

void JsonWriter::Null() { out_ += "null"; }

void JsonWriter::Key(std::string_view name) {
    String(name);
    out_.push_back(':');
}

}  // namespace dravel::platform
