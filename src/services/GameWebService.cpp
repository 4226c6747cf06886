// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/GameWebService.h"

#include <ctime>

#include "platform/io/Log.h"
#include "services/FormFields.h"

namespace dravel::services {
using platform::Log;

namespace {

// Serves the server's time and the shared text files over HTTP, and takes writes to those files.
// Reads are answered within the handler from the text store. A write is checked first, then handed
// to the store, and its reply goes out from the store's callback. SharedFiles decides which names
// exist and which documents each accepts, so a request's name is looked up there before the store
// is touched.
void Refuse(HttpResponse& response, int status, const std::string& reason) {
    response.SetText(status, reason + "\n");
}

}  // namespace

GameWebService::GameWebService(SharedTextStore& texts, WallClock clock, RefusalLog& refusals)
    : texts_(texts), clock_(std::move(clock)), refusals_(refusals) {}

bool GameWebService::Prepare() {
    for (const SharedFiles::File& file : SharedFiles::All()) {
        // Kinds without a seed are skipped; they read as empty text until a first write.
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
    router.PostLater(folder + "set_text.php",
                     [this](const HttpRequest& request, const HttpRouter::Reply& reply) {
                         SetText(request, reply);
                     });
    // This pattern also covers "get_php.php", so the exact routes are registered ahead of it.
    router.Get(folder + "(.+)", [this](const HttpRequest& request, HttpResponse& response) {
        GetText(request, response);
    });
}

std::string GameWebService::TimeText(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // localtime_r fills this local struct instead of static storage, so calls on several threads
    // do not overwrite each other's result.
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    const size_t length = std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return std::string(text, length);
}

void GameWebService::GetTime(const HttpRequest& request, HttpResponse& response) const {
    // A form that fails to parse is replaced by an empty one, so a broken escape, a missing field
    // and a repeated field all end in the same 404.
    if (FormFields::FromRequest(request).value_or(FormFields{}).Get("file") != "get_time.php") {
        Refuse(response, 404, "Unknown script");
        return;
    }
    response.SetText(200, TimeText(clock_()));
}

// Checks the write on the caller's thread and answers once the store has it.
void GameWebService::SetText(const HttpRequest& request, const HttpRouter::Reply& reply) {
    HttpResponse refusal;
    const std::optional<Accepted> accepted = Accept(request, refusal);
    if (!accepted) {
        reply(std::move(refusal));
        return;
    }
    // The callback may run on another thread after this method has returned, so it holds its own
    // copy of the reply. The document belongs to the local result, so a store has to copy it
    // before WriteAsync returns, as FolderTextStore does when it gathers the write.
    texts_.WriteAsync(accepted->name, accepted->document, [reply](bool stored) {
        HttpResponse response;
        if (stored) {
            response.SetText(200, "OK");
        } else {
            Refuse(response, 500, "Write failed");
        }
        reply(std::move(response));
    });
}

std::optional<GameWebService::Accepted> GameWebService::Accept(const HttpRequest& request,
                                                               HttpResponse& refusal) {
    const std::optional<FormFields> form = FormFields::FromBody(request);
    if (!form) {
        Refuse(refusal, 400, "Refused: not a URL-encoded form");
        return std::nullopt;
    }
    const std::optional<std::string> name = form->Get("file");
    // A missing or repeated name counts as an unknown file and gets the 403 as well.
    const std::optional<SharedFiles::File> file = name ? SharedFiles::Find(*name) : std::nullopt;
    if (!file) {
        refusals_.Note("a write outside the shared files");
        Refuse(refusal, 403, "Refused: this file cannot be written");
        return std::nullopt;
    }
    std::optional<std::string> data = form->Get("data");
    if (!data || !SharedFiles::Accepts(file->kind, *data)) {
        Refuse(refusal, 400, "Refused: data is not a document for " + std::string(file->name));
        return std::nullopt;
    }
    return Accepted{file->name, std::move(*data)};
}

void GameWebService::GetText(const HttpRequest& request, HttpResponse& response) const {
    const std::optional<SharedFiles::File> file = SharedFiles::Find(request.matches[1]);
    if (!file) {
        Refuse(response, 404, "Not found");
        return;
    }
    // A known file with no stored document answers 200 with empty text; 404 is kept for unknown
    // names.
    response.SetText(200, texts_.Read(file->name).value_or(std::string{}));
}

}  // namespace dravel::services
