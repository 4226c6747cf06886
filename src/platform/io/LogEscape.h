// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Makes a log message safe to show: text from outside (a reply, a request, a
// file, a nickname) cannot end the line, forge another, or steer a terminal.
// Control bytes and NUL become "\n", "\r", "\t" or "\xNN"; bytes that are not
// well-formed UTF-8 become "\xNN"; the C1 controls, the line and paragraph
// separators and the bidirectional overrides become "\uNNNN". Other text,
// Hangul included, stays as it is.

#include <string>
#include <string_view>

namespace dravel::platform {

class LogEscape {
  public:
    static std::string Visible(std::string_view message);
};

}  // namespace dravel::platform
