// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/HttpMessage.h"

#include <algorithm>
#include <cctype>

namespace dravel::services {

namespace {

// The four-iterator std::equal also compares lengths, so "Host" matches "HOST" but not "Hosts".
bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // A negative char passed to std::tolower is undefined behaviour, hence the cast.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::optional<std::string_view> HttpRequest::Header(std::string_view name) const {
    for (const auto& [field, value] : headers) {
        if (SameName(field, name)) return value;
    }
    return std::nullopt;
}

// Overwrites a content type set earlier, such as HTML, but leaves the headers alone.
void HttpResponse::SetText(int code, std::string text) {
    status = code;
    contentType = kTextType;
    body = std::move(text);
}

}  // namespace dravel::services
