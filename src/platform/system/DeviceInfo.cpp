// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/system/DeviceInfo.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <fstream>
#include <string_view>

namespace dravel::platform {
namespace {

// Reads small text files below a root folder and joins what they give into two display strings.
// Each reader returns an empty string when its file is missing, and joining skips empty parts, so
// a failed read needs no handling of its own until the fallbacks in FromRoot. The host variant
// adds the kernel text and uses "/" as the root.
constexpr std::string_view kUnknown = "Unknown";
constexpr size_t kMaxField = 128;

std::string Trimmed(std::string text) {
    // Quotes are stripped along with white space, since os-release values are often quoted. Text
    // of nothing but these characters becomes empty and so counts as absent.
    const auto first = text.find_first_not_of(" \t\r\n\"");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n\"");
    text = text.substr(first, last - first + 1);
    if (text.size() > kMaxField) text.resize(kMaxField);
    return text;
}

std::string FirstLine(const std::filesystem::path& file) {
    // If the file cannot be opened, getline leaves the line empty.
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return Trimmed(line);
}

// PRETTY_NAME of an os-release file.
std::string PrettyName(const std::filesystem::path& file) {
    std::ifstream in(file);
    constexpr std::string_view kKey = "PRETTY_NAME=";
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(kKey)) return Trimmed(line.substr(kKey.size()));
    }
    return {};
}

std::string Joined(const std::string& a, const std::string& b, std::string_view separator) {
    // An empty side drops the separator too, so a lone product name gets no leading space.
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + std::string(separator) + b;
}

}  // namespace

DeviceInfo DeviceInfo::FromRoot(const std::filesystem::path& root, const std::string& kernel) {
    const std::filesystem::path dmi = root / "sys/devices/virtual/dmi/id";
    DeviceInfo info;
    info.model = Joined(FirstLine(dmi / "sys_vendor"), FirstLine(dmi / "product_name"), " ");
    std::string system = PrettyName(root / "etc/os-release");
    // SDL's platform name stands in when os-release gives no name.
    if (system.empty()) system = SDL_GetPlatform();
    info.operatingSystem = Joined(system, kernel, ", ");
    if (info.model.empty()) info.model = kUnknown;
    return info;
}

DeviceInfo DeviceInfo::FromHost() {
    utsname names{};
    std::string kernel;
    // If uname fails, kernel stays empty and the description is the system name alone.
    if (uname(&names) == 0) kernel = std::string(names.sysname) + " " + names.release;
    return FromRoot("/", kernel);
}

}  // namespace dravel::platform
