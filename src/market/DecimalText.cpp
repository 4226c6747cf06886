// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "market/DecimalText.h"

#include <cctype>
#include <charconv>
#include <string>

namespace dravel::market {
namespace {

// Turns number text from web pages into a double or a float in two steps: the text is first
// checked and stripped down to a plain form, then converted by from_chars, whose result does not
// depend on the locale. Both public readers share one template, so they accept the same texts and
// differ only in precision and range. Text that fails in either step gives an absent value, not
// zero.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text in the plain form from_chars reads ("-1083.45"), or absent when it
// is not a number of the accepted shape.
std::optional<std::string> Plain(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    std::string plain;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        // Only the minus is kept, because from_chars does not accept a leading plus.
        if (text.front() == '-') plain.push_back('-');
        text.remove_prefix(1);
    }
    size_t digits = 0;
    size_t i = 0;
    // A comma needs a digit before it, but the size of the groups is not checked: "10,83" reads as
    // 1083, while ",5" is refused.
    for (; i < text.size() && (IsDigit(text[i]) || (text[i] == ',' && digits > 0)); ++i) {
        if (text[i] == ',') continue;
        plain.push_back(text[i]);
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        plain.push_back('.');
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            plain.push_back(text[i]);
            ++digits;
        }
    }
    // Requires at least one digit and no leftover text, so "-", "." and "12 KRW" are refused,
    // while ".5" and "5." pass.
    if (digits == 0 || i != text.size()) return std::nullopt;
    return plain;
}

template <class T>
std::optional<T> Parse(std::string_view text) {
    const std::optional<std::string> plain = Plain(text);
    if (!plain) return std::nullopt;
    T value{};
    const char* end = plain->data() + plain->size();
    const auto [ptr, ec] = std::from_chars(plain->data(), end, value);
    // A number too large for T fails here, so a text can be absent as a float and still read as a
    // double.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> DecimalText::ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

std::optional<float> DecimalText::ParseFloat(std::string_view text) { return Parse<float>(text); }

}  // namespace dravel::market
