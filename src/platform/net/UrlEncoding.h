// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Percent-encoding of text for addresses, as web forms do it: the bytes of
// the UTF-8 text, ASCII letters, digits and "*-._" kept, a blank as "+",
// every other byte as "%XX". Query values built by hand go through here.

#include <string>
#include <string_view>

namespace dravel::platform {

class UrlEncoding {
  public:
    static std::string Form(std::string_view text);
};

}  // namespace dravel::platform
