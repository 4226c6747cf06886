// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/FormFields.h"

#include "services/UrlCodec.h"

namespace dravel::services {

std::optional<FormFields> FormFields::Parse(std::string_view body) {
    FormFields form;
    while (!body.empty()) {
        const size_t end = body.find('&');
        const std::string_view pair = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view{} : body.substr(end + 1);
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        const auto name = UrlCodec::Decode(pair.substr(0, equals), true);
        const auto value = UrlCodec::Decode(
            equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1), true);
        if (!name || !value) return std::nullopt;
        form.fields_.emplace(*name, *value);
    }
    return form;
}

FormFields FormFields::FromParams(const httplib::Params& params) {
    FormFields form;
    form.fields_.insert(params.begin(), params.end());
    return form;
}

std::optional<FormFields> FormFields::Read(const httplib::Request& request,
                                           const httplib::ContentReader& reader, size_t limit) {
    std::string body;
    const bool whole = reader([&](const char* data, size_t length) {
        if (body.size() + length > limit) return false;
        body.append(data, length);
        return true;
    });
    const std::string type = request.get_header_value("Content-Type");
    if (!whole || type.rfind("application/x-www-form-urlencoded", 0) != 0) return std::nullopt;
    return Parse(body);
}

std::optional<std::string> FormFields::Get(std::string_view name) const {
    const auto [first, last] = fields_.equal_range(name);
    if (first == last || std::next(first) != last) return std::nullopt;
    return first->second;
}

}  // namespace dravel::services
