// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Where the game web server keeps its shared text files: a folder of the data
// directory (one server), or Redis (several servers serving one game). A write
// replaces a document whole and returns once it is stored (or, asynchronously, calls
// back once it is stored, on a thread of the store); a reader sees either the old or
// the new document.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace dravel::services {

class SharedTextStore {
  public:
    virtual ~SharedTextStore() = default;

    virtual std::optional<std::string> Read(std::string_view name) = 0;
    // True once stored, false when the store failed.
    using Done = std::function<void(bool stored)>;

    virtual bool Write(std::string_view name, std::string_view document) = 0;
    // Returns at once; `done` is called once, when the write is stored or has failed.
    virtual void WriteAsync(std::string_view name, std::string_view document, Done done) = 0;
    // Stores `document` only when there is none yet; false when the store refused.
    virtual bool Seed(std::string_view name, std::string_view document) = 0;
};

}  // namespace dravel::services
