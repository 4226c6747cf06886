// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/ui/UrlImage.h"

#include "platform/io/Log.h"

namespace dravel::platform {

void UrlImage::SetUrl(std::string url) {
    if (url == url_) return;
    url_ = std::move(url);
    if (!url_.empty()) Log::Write("Image from URL shown as placeholder: " + url_);
}

}  // namespace dravel::platform
