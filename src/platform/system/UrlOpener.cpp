// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/system/UrlOpener.h"

#include <SDL.h>

#include "platform/io/Log.h"

namespace dravel::platform {

// Offers two ways to open a URL: one records it in memory and reports success, the other passes it
// to SDL, whose 0 for success becomes true.
bool LoggingUrlOpener::Open(const std::string& url) {
    Log::Write("Open URL: " + url);
    opened_.push_back(url);
    return true;
}

bool SdlUrlOpener::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Write("The system could not open " + url + ": " + SDL_GetError());
    return false;
}

}  // namespace dravel::platform
