// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/GameWebService.h"

#include <ctime>

#include "platform/io/Log.h"
#include "services/FormFields.h"

namespace dravel::services {
using platform::Log;

namespace {

void Refuse(HttpResponse& response, int status, const std::string& reason) {
    response.SetText(status, reason + "\n");
}

}  // namespace

GameWebService::GameWebService(SharedTextStore& texts, WallClock clock, RefusalLog& refusals)
    : texts_(texts), clock_(std::move(clock)), refusals_(refusals) {}

bool GameWebService::Prepare() {
    for (const SharedFiles::File& file : SharedFiles::All()) {
        const std::optional<std::string_view> seed = SharedFiles::SeedOf(file.kind);
        if (seed && !texts_.Seed(file.name, *seed)) return false;
    }
    return true;
}

void GameWebService::Register(HttpRouter& router) {
    const std::string folder(kProductFolder);
    const auto time = [this](const HttpRequest& request, HttpResponse& response) {
        GetTime(request, response);
    };
    router.Get(folder + "get_php.php", time);
    router.Post(folder + "get_php.php", time);
    router.Post(
        folder + "set_text.php",
        [this](const HttpRequest& request, HttpResponse& response) { SetText(request, response); });
    router.Get(folder + "(.+)", [this](const HttpRequest& request, HttpResponse& response) {
        GetText(request, response);
    });
}

std::string GameWebService::TimeText(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    const size_t length = std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return std::string(text, length);
}

void GameWebService::GetTime(const HttpRequest& request, HttpResponse& response) const {
    if (FormFields::FromRequest(request).value_or(FormFields{}).Get("file") != "get_time.php") {
        Refuse(response, 404, "Unknown script");
        return;
    }
    response.SetText(200, TimeText(clock_()));
}

void GameWebService::SetText(const HttpRequest& request, HttpResponse& response) {
    const std::optional<FormFields> form = FormFields::FromBody(request);
    if (!form) {
        Refuse(response, 400, "Refused: not a URL-encoded form");
        return;
    }
    const std::optional<std::string> name = form->Get("file");
    const std::optional<SharedFiles::File> file = name ? SharedFiles::Find(*name) : std::nullopt;
    if (!file) {
        refusals_.Note("a write outside the shared files");
        Refuse(response, 403, "Refused: this file cannot be written");
        return;
    }
    const std::optional<std::string> data = form->Get("data");
    if (!data || !SharedFiles::Accepts(file->kind, *data)) {
        Refuse(response, 400, "Refused: data is not a document for " + std::string(file->name));
        return;
    }
    if (!texts_.Write(file->name, *data)) {
        Refuse(response, 500, "Write failed");
        return;
    }
    response.SetText(200, "OK");
}

void GameWebService::GetText(const HttpRequest& request, HttpResponse& response) const {
    const std::optional<SharedFiles::File> file = SharedFiles::Find(request.matches[1]);
    if (!file) {
        Refuse(response, 404, "Not found");
        return;
    }
    response.SetText(200, texts_.Read(file->name).value_or(std::string{}));
}

}  // namespace dravel::services
