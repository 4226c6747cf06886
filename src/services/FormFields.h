// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The fields of a query string or URL-encoded form. A field given twice reads as
// absent, so a request cannot smuggle a second value past a check of the first.

#include <httplib.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace dravel::services {

class FormFields {
  public:
    // Parses an "application/x-www-form-urlencoded" body; absent when an escape is broken.
    static std::optional<FormFields> Parse(std::string_view body);
    // The fields httplib already decoded from the query (and a small form body).
    static FormFields FromParams(const httplib::Params& params);
    // Reads the whole body of a POST routed with a content reader and parses it; absent
    // when it is not a URL-encoded form or is longer than `limit` bytes.
    static std::optional<FormFields> Read(const httplib::Request& request,
                                          const httplib::ContentReader& reader, size_t limit);

    // The field's value; absent when it is missing or repeated.
    std::optional<std::string> Get(std::string_view name) const;

  private:
    std::multimap<std::string, std::string, std::less<>> fields_;
};

}  // namespace dravel::services
