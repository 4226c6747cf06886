// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/GameWebServer.h"

#include <utility>

#include "data/UserMgr.h"
#include "online/GameServices.h"
#include "platform/io/EnumNames.h"

namespace dravel::online {
namespace {

// Builds the game web server's addresses and requests, and takes the day out of its date text. The
// request methods return what the HTTP client gives them without waiting for or checking the
// reply, which is left to the caller. Url reads the configured base address on every call, so a
// change of the installed services applies to the next request.
std::string PerCountryFile(std::string_view stem, data::MyCountryCode countryCode) {
    // A code without a name leaves that part empty, as in "TXT/FreeBoard_.txt".
    return "TXT/" + std::string(stem) + "_" +
           std::string(platform::EnumToName(countryCode).value_or("")) + ".txt";
}

}  // namespace

std::string GameWebServer::Url(std::string_view path) {
    return platform::HttpClient::JoinUrl(GameServices::Config().gameServerUrl, path);
}

std::shared_ptr<platform::HttpRequest> GameWebServer::GetTime(platform::HttpClient& http) {
    return http.Post(Url("get_php.php"), {{"file", "get_time.php"}});
}

std::shared_ptr<platform::HttpRequest> GameWebServer::SetText(platform::HttpClient& http,
                                                              std::string_view file,
                                                              std::string data) {
    return http.Post(Url("set_text.php"), {{"file", std::string(file)}, {"data", std::move(data)}});
}

std::shared_ptr<platform::HttpRequest> GameWebServer::GetText(platform::HttpClient& http,
                                                              std::string_view file) {
    return http.Get(Url(file));
}

data::MyCountryCode GameWebServer::PlayerCountryCode() {
    const data::UserMgr* user = data::UserMgr::Singleton;
    return user != nullptr ? user->_CountryCode : data::MyCountryCode::krw;
}

std::string GameWebServer::SystemAlertFile(data::MyCountryCode countryCode) {
    return PerCountryFile("SystemAlert", countryCode);
}

std::string GameWebServer::FreeBoardFile(data::MyCountryCode countryCode) {
    return PerCountryFile("FreeBoard", countryCode);
}

std::optional<std::string> GameWebServer::DayOf(std::string_view timeText) {
    // With no blank, find gives npos and the whole text is kept. "m/15/y 10:20" is cut to
    // "m/15/y", then to "15/y" after the first slash, and yields "15".
    const std::string_view date = timeText.substr(0, timeText.find(' '));
    const size_t first = date.find('/');
    if (first == std::string_view::npos) return std::nullopt;
    const std::string_view rest = date.substr(first + 1);
    // The field is returned as written, without a number check: "m/05/y" gives "05", and "m/"
    // gives an empty string rather than an absent one.
    return std::string(rest.substr(0, rest.find('/')));
}

}  // namespace dravel::online
