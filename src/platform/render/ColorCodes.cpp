// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/render/ColorCodes.h"

#include <array>

namespace dravel::platform {
namespace {

// Scans label text once from left to right and cuts it into runs wherever a colour code or a pop
// code stands. A small stack holds the colours to return to, and ParseCode decides whether a
// bracket opens a colour. Brackets that fail to parse stay in the current run.
constexpr std::string_view kPop = "[-]";
constexpr size_t kStackDepth = 8;

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::optional<float> HexByte(std::string_view two) {
    const auto hi = HexDigit(two[0]);
    const auto lo = HexDigit(two[1]);
    if (!hi || !lo) return std::nullopt;
    // "7A" gives 7 * 16 + 10 = 122, or about 0.478.
    return static_cast<float>(*hi * 16 + *lo) / 255.0f;
}

// Length of the code at the start of `text` (8 or 10), or 0.
size_t CodeLength(std::string_view text) {
    // The closing bracket's place tells the two forms apart: index 7 for six digits, index 9 for
    // eight.
    for (const size_t len : {size_t{8}, size_t{10}}) {
        if (text.size() >= len && text[0] == '[' && text[len - 1] == ']') return len;
    }
    return 0;
}

}  // namespace

std::optional<glm::vec4> ColorCodes::ParseCode(std::string_view text) {
    const size_t len = CodeLength(text);
    if (len == 0) return std::nullopt;
    glm::vec4 color{1.0f};
    // Length 8 reads three bytes and leaves alpha at 1; length 10 reads a fourth byte as alpha.
    for (size_t i = 0; i * 2 + 2 < len; ++i) {
        const auto byte = HexByte(text.substr(1 + i * 2, 2));
        if (!byte) return std::nullopt;
        color[static_cast<int>(i)] = *byte;
    }
    return color;
}

void ColorCodes::Split(std::string_view text, glm::vec4 base, std::vector<ColorRun>& out) {
    out.clear();
    std::array<glm::vec4, kStackDepth> stack{};
    size_t depth = 0;
    glm::vec4 current = base;
    size_t runStart = 0;
    const auto flush = [&](size_t end) {
        if (end > runStart) out.push_back({text.substr(runStart, end - runStart), current});
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '[') {
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        if (rest.starts_with(kPop)) {
            // The run so far must be written out before the colour changes, since flush uses the
            // current colour.
            flush(i);
            // A pop with nothing stacked falls back to the base colour.
            current = depth > 0 ? stack[--depth] : base;
            i += kPop.size();
            runStart = i;
        } else if (const auto color = ParseCode(rest)) {
            flush(i);
            if (depth < kStackDepth) stack[depth++] = current;
            current = *color;
            i += CodeLength(rest);
            runStart = i;
        } else {
            ++i;
        }
    }
    flush(text.size());
}

}  // namespace dravel::platform
