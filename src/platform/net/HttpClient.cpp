// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace dravel::platform {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // Only the text is lowered, so the prefix must be given in lower case. The cast
               // matters because tolower is undefined for negative values other than EOF.
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

bool IsWebAddress(std::string_view url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

}  // namespace

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url) {
    return IsWebAddress(url) ? transport_.Get(url) : Refuse(url);
}

std::shared_ptr<HttpRequest> HttpClient::Post(const std::string& url, const HttpForm& form) {
    return IsWebAddress(url) ? transport_.Post(url, form) : Refuse(url);
}

std::string HttpClient::JoinUrl(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return std::string(base) + "/" + std::string(path);
}

std::shared_ptr<HttpRequest> HttpClient::Refuse(const std::string& url) {
    auto request = std::make_shared<HttpRequest>(url);
    request->Fail("not an http or https address: \"" + url + "\"");
    return request;
}

}  // namespace dravel::platform
