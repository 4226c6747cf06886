// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/PathPattern.h"

#include <algorithm>

namespace dravel::services {
namespace {

constexpr std::string_view kSpecial = "^$\\.*+?()[]{}|";
constexpr std::string_view kQuantifiers = "*+?{";

// The literal characters every match begins with: those before the first special
// character, less the last when a quantifier follows it; none when an alternative may
// begin elsewhere.
std::string LiteralStart(std::string_view pattern) {
    if (pattern.find('|') != std::string_view::npos) return {};
    const size_t special = std::min(pattern.find_first_of(kSpecial), pattern.size());
    size_t length = special;
    if (special < pattern.size() && kQuantifiers.find(pattern[special]) != std::string_view::npos &&
        length > 0) {
        --length;
    }
    return std::string(pattern.substr(0, length));
}

bool OnlyDotsAreSpecial(std::string_view pattern) {
    return std::all_of(pattern.begin(), pattern.end(), [](char c) {
        return c == '.' || kSpecial.find(c) == std::string_view::npos;
    });
}

}  // namespace

PathPattern::PathPattern(const std::string& pattern)
    : pattern_(pattern),
      start_(LiteralStart(pattern)),
      dotsOnly_(OnlyDotsAreSpecial(pattern)),
      regex_(pattern) {}

// A dot matches any character but a line end, as in the expression.
bool PathPattern::MatchesDots(std::string_view path) const {
    return path.size() == pattern_.size() &&
           std::equal(pattern_.begin(), pattern_.end(), path.begin(), [](char wanted, char c) {
               return wanted == '.' ? c != '\n' && c != '\r' : wanted == c;
           });
}

bool PathPattern::Match(const std::string& path, std::vector<std::string>& groups) const {
    if (!path.starts_with(start_)) return false;
    if (dotsOnly_) {
        if (!MatchesDots(path)) return false;
        groups.assign(1, path);
        return true;
    }
    std::smatch match;
    if (!std::regex_match(path, match, regex_)) return false;
    groups.assign(match.begin(), match.end());
    return true;
}

}  // namespace dravel::services
