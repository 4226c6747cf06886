// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "market/PageCut.h"

namespace dravel::market {

// Cuts text by markers without copying it: Between uses After to drop everything through the
// chosen marker, then Before to stop at the closing one. Results are views into the caller's text,
// which must outlive them.
std::optional<std::string_view> PageCut::After(std::string_view text, std::string_view marker,
                                               int occurrence) {
    size_t from = 0;
    for (int i = 0; i < occurrence; ++i) {
        const size_t at = text.find(marker, from);
        if (at == std::string_view::npos) return std::nullopt;
        // Searching resumes behind the marker, so overlapping matches are not counted.
        from = at + marker.size();
    }
    return text.substr(from);
}

std::optional<std::string_view> PageCut::Before(std::string_view text, std::string_view end) {
    const size_t at = text.find(end);
    if (at == std::string_view::npos) return std::nullopt;
    return text.substr(0, at);
}

// With "a1;a2;", marker "a", occurrence 2 and end ";", After leaves "2;" and Before gives "2".
std::optional<std::string_view> PageCut::Between(std::string_view text, std::string_view marker,
                                                 int occurrence, std::string_view end) {
    const std::optional<std::string_view> rest = After(text, marker, occurrence);
    if (!rest) return std::nullopt;
    return Before(*rest, end);
}

}  // namespace dravel::market
