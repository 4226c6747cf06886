// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The fields of a query string or URL-encoded form. A field given twice reads as
// absent, so a request cannot smuggle a second value past a check of the first.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "services/HttpMessage.h"

namespace dravel::services {

class FormFields {
  public:
    // Parses an "application/x-www-form-urlencoded" body; absent when an escape is broken.
    static std::optional<FormFields> Parse(std::string_view body);
    // The fields of the request's query and, when it is a URL-encoded form, its body;
    // absent when an escape in either is broken.
    static std::optional<FormFields> FromRequest(const HttpRequest& request);
    // The fields of the request's body; absent when it is not a URL-encoded form.
    static std::optional<FormFields> FromBody(const HttpRequest& request);

    // The field's value; absent when it is missing or repeated.
    std::optional<std::string> Get(std::string_view name) const;

  private:
    std::multimap<std::string, std::string, std::less<>> fields_;
};

}  // namespace dravel::services
