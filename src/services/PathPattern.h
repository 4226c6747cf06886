// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A route's pattern: an ECMAScript regular expression that must match a whole decoded
// path. A pattern whose only special characters are dots is compared character by
// character, and any other runs its expression only on paths that begin with its
// literal start, so that a request runs at most the expression of its own route.

#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace dravel::services {

class PathPattern {
  public:
    explicit PathPattern(const std::string& pattern);

    // True when the pattern matches the whole `path`; then `groups` holds its groups,
    // [0] the whole path.
    bool Match(const std::string& path, std::vector<std::string>& groups) const;

  private:
    bool MatchesDots(std::string_view path) const;

    std::string pattern_;
    std::string start_;  // what every path it matches begins with
    bool dotsOnly_;
    std::regex regex_;
};

}  // namespace dravel::services
