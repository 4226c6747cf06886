// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/FormFields.h"

#include "services/UrlCodec.h"

namespace dravel::services {

// Splits URL-encoded text into decoded pairs and keeps them in a multimap, so a repeated name
// survives parsing and is noticed only when Get looks it up. Queries and bodies share this parser,
// and one broken escape discards the whole form. For "a=1&&b", the empty pair is skipped and b
// gets an empty value.
std::optional<FormFields> FormFields::Parse(std::string_view body) {
    FormFields form;
    while (!body.empty()) {
        const size_t end = body.find('&');
        const std::string_view pair = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view{} : body.substr(end + 1);
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        // Decoding comes after the split, so an escaped "&" or "=" stays part of its name or
        // value.
        const auto name = UrlCodec::Decode(pair.substr(0, equals), true);
        const auto value = UrlCodec::Decode(
            equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1), true);
        if (!name || !value) return std::nullopt;
        form.fields_.emplace(*name, *value);
    }
    return form;
}

namespace {

bool IsForm(const HttpRequest& request) {
    return request.Header("Content-Type")
        .value_or("")
        .starts_with("application/x-www-form-urlencoded");
}

}  // namespace

std::optional<FormFields> FormFields::FromRequest(const HttpRequest& request) {
    std::optional<FormFields> form = Parse(request.query);
    if (!form || !IsForm(request)) return form;
    const std::optional<FormFields> body = Parse(request.body);
    if (!body) return std::nullopt;
    // The multimap keeps both copies of a field sent in query and body, so Get treats it as
    // repeated and returns nothing.
    form->fields_.insert(body->fields_.begin(), body->fields_.end());
    return form;
}

std::optional<FormFields> FormFields::FromBody(const HttpRequest& request) {
    if (!IsForm(request)) return std::nullopt;
    return Parse(request.body);
}

std::optional<std::string> FormFields::Get(std::string_view name) const {
    const auto [first, last] = fields_.equal_range(name);
    if (first == last || std::next(first) != last) return std::nullopt;
    return first->second;
}

}  // namespace dravel::services
