// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/OfferIcons.h"

#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/io/TextFile.h"

namespace dravel::services {
namespace fs = std::filesystem;

OfferIcons::OfferIcons(fs::path folder) : folder_(std::move(folder)) {}

// The handler captures `this`, so this object must outlive the router's use of the route.
void OfferIcons::Register(HttpRouter& router) {
    router.Get(
        "/icons/([a-z0-9-]{1,64}\\.png)",
        [this](const HttpRequest& request, HttpResponse& response) { Handle(request, response); });
}

void OfferIcons::Handle(const HttpRequest& request, HttpResponse& response) const {
    const fs::path path = folder_ / request.matches[1];
    std::error_code sizeError;
    // The error_code overload reports a missing file without throwing. The size is checked before
    // reading, so an oversized file is never loaded; one of exactly kMaxIconBytes is still served.
    const std::uintmax_t size = fs::file_size(path, sizeError);
    std::string readError;
    std::optional<std::string> bytes;
    if (!sizeError && size <= kMaxIconBytes) bytes = platform::TextFile::Read(path, readError);
    // Either failed check leaves `bytes` empty, so both end in the same 404.
    if (!bytes) {
        response.SetText(404, "No such icon\n");
        return;
    }
    response.contentType = "image/png";
    response.body = std::move(*bytes);
}

}  // namespace dravel::services
