// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Hands a URL ("https:", "mailto:") to the system's handler. The logging
// opener, the default, opens nothing: it logs the address and keeps it, for
// tests and headless runs; SdlUrlOpener asks the desktop.

#include <string>
#include <vector>

namespace dravel::platform {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // False (and a log line) when the system could not open it.
    virtual bool Open(const std::string& url) = 0;
};

class LoggingUrlOpener final : public UrlOpener {
  public:
    bool Open(const std::string& url) override;
    // Every address asked for, oldest first.
    const std::vector<std::string>& Opened() const { return opened_; }

  private:
    std::vector<std::string> opened_;
};

class SdlUrlOpener final : public UrlOpener {
  public:
    bool Open(const std::string& url) override;
};

}  // namespace dravel::platform
