// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Splits label text with inline colour codes into runs of one colour.
// "[RRGGBB]" and "[RRGGBBAA]" (hex, either case) colour what follows; "[-]"
// goes back to the colour before the last code. Anything else in brackets is
// plain text. Runs view into the source text, so splitting allocates nothing
// once the output vector has grown.

#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace dravel::platform {

struct ColorRun {
    std::string_view text;
    glm::vec4 color{1.0f};
};

class ColorCodes {
  public:
    // Replaces `out` with the runs of `text`; text before any code takes `base`.
    // Empty runs are left out.
    static void Split(std::string_view text, glm::vec4 base, std::vector<ColorRun>& out);
    // The colour of a code such as "[7A7A7AFF]" at the start of `text`, if it is one.
    static std::optional<glm::vec4> ParseCode(std::string_view text);
};

}  // namespace dravel::platform
