// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/FolderOfferInstalls.h"

#include <nlohmann/json.hpp>

#include "platform/io/Log.h"

namespace dravel::services {
using nlohmann::json;
using platform::Log;

// Remembers which packages each user has installed, as a list stored in one JSON file plus a set
// of user and package pairs for lookups. Load fills both and has to come before Record, since a
// save writes the whole list and would otherwise drop what was stored. Record adds to both only
// after its save succeeds. The mutex is held through that save, so two calls with the same pair
// cannot both add it.
FolderOfferInstalls::FolderOfferInstalls(AtomicFileStore& store) : store_(store) {}

bool FolderOfferInstalls::Load() {
    std::lock_guard lock(mutex_);
    const std::string file(kFileName);
    const std::optional<std::string> text = store_.Read(file);
    if (!text) return true;
    std::optional<std::vector<Install>> installs = InstallsFrom(*text);
    if (!installs) {
        Log::Write("Offers: " + file + " is unreadable; starting with no installs");
        return store_.KeepAside(file).has_value();
    }
    installs_ = std::move(*installs);
    for (const Install& install : installs_) claimed_.emplace(install.user, install.package);
    return true;
}

bool FolderOfferInstalls::Record(const std::string& user, const std::string& package,
                                 std::int64_t at) {
    std::lock_guard lock(mutex_);
    // A repeat is a success without a write. It is tested before the limit, so a known pair still
    // succeeds when the list is full.
    if (claimed_.count({user, package}) > 0) return true;
    if (installs_.size() >= kMaxInstalls) return false;
    std::vector<Install> installs = installs_;
    installs.push_back({user, package, at});
    if (!Save(installs)) return false;
    installs_ = std::move(installs);
    claimed_.emplace(user, package);
    return true;
}

std::optional<std::set<std::string>> FolderOfferInstalls::PackagesOf(const std::string& user) {
    std::lock_guard lock(mutex_);
    std::set<std::string> packages;
    // The set sorts by user, then package, so one user's pairs lie together. With (ann, a), (bob,
    // x), (bob, y) and (cy, a), asking for bob starts at (bob, x), stops at (cy, a) and returns x
    // and y.
    for (auto claim = claimed_.lower_bound({user, ""});
         claim != claimed_.end() && claim->first == user; ++claim) {
        packages.insert(claim->second);
    }
    return packages;
}

std::optional<std::vector<FolderOfferInstalls::Install>> FolderOfferInstalls::InstallsFrom(
    const std::string& text) {
    const json document = json::parse(text, nullptr, false);
    if (!document.is_object() || !document.contains("installs") ||
        !document["installs"].is_array()) {
        return std::nullopt;
    }
    std::vector<Install> installs;
    for (const json& item : document["installs"]) {
        const bool complete = item.is_object() && item.value("user", json()).is_string() &&
                              item.value("package", json()).is_string() &&
                              item.value("at", json()).is_number_integer();
        // One incomplete item rejects the whole text, so that Load sets the file aside rather than
        // silently dropping a claim.
        if (!complete) return std::nullopt;
        installs.push_back({item["user"].get<std::string>(), item["package"].get<std::string>(),
                            item["at"].get<std::int64_t>()});
    }
    return installs;
}

bool FolderOfferInstalls::Save(const std::vector<Install>& installs) const {
    json list = json::array();
    for (const Install& install : installs) {
        list.push_back({{"user", install.user}, {"package", install.package}, {"at", install.at}});
    }
    // The replace handler writes U+FFFD for invalid UTF-8, where the default one would throw.
    return store_.Write(
        std::string(kFileName),
        json{{"installs", std::move(list)}}.dump(1, '\t', false, json::error_handler_t::replace) +
            "\n");
}

}  // namespace dravel::services
