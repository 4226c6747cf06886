// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/io/Settings.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <sstream>

#include "platform/io/Log.h"
#include "platform/io/TextFile.h"

namespace dravel::platform {
namespace {

// Builds settings from TOML text, starting with the defaults and overwriting a field when its
// entry has a usable value. One table ties section and key to a member for the plain texts; it
// drives the reading, the search for misspelt names and the summary line. Volume, video and
// language have checks of their own. A bad entry costs a log line and leaves the others in force,
// while a syntax error discards the whole text. Filling empty service addresses is a separate step
// after loading.
struct TextEntry {
    std::string_view section;
    std::string_view key;
    std::string Settings::*field;
    bool secret;
};

// A new row is enough to have a text setting read, recognised and printed. The last column must be
// true for a code or key, or Summary writes its value to the log.
constexpr TextEntry kTextEntries[] = {
    {"game_server", "base_url", &Settings::gameServerUrl, false},
    {"leaderboard", "base_url", &Settings::leaderboardUrl, false},
    {"leaderboard", "private_code", &Settings::leaderboardPrivateCode, true},
    {"leaderboard", "public_code", &Settings::leaderboardPublicCode, true},
    {"coupon", "base_url", &Settings::couponUrl, false},
    {"coupon", "key", &Settings::couponKey, true},
    {"offers", "base_url", &Settings::offerUrl, false},
    {"offers", "game_id", &Settings::offerGameId, true},
    {"offers", "package_id", &Settings::offerPackageId, false},
    {"market", "base_url", &Settings::marketUrl, false},
    {"exchange_rate", "base_url", &Settings::exchangeRateUrl, false},
    {"contact", "developer_mail", &Settings::developerMail, false},
    {"contact", "store_page", &Settings::storePage, false},
    {"store", "address", &Settings::storeAddress, false},
    {"language", "override", &Settings::language, false},
    {"ads", "game_id", &Settings::adsGameId, false},
    {"ads", "interstitial_unit_id", &Settings::adsInterstitialUnitId, false},
};

constexpr std::string_view kVolumeSection = "sound";
constexpr std::string_view kVolumeKey = "volume";
constexpr std::string_view kAdsSection = "ads";
constexpr std::string_view kVideoReadyKey = "video_ready";
constexpr std::string_view kVideoSecondsKey = "video_seconds";
// The warning in ReadVideo spells out both limits in words, so change them together.
constexpr double kMinVideoSeconds = 1.0;
constexpr double kMaxVideoSeconds = 120.0;

// Settings outside the table have to be named here by hand. One that Reader reads but this check
// lacks would take effect and still be reported as unknown.
bool IsKnown(std::string_view section, std::string_view key) {
    if (section == kVolumeSection && key == kVolumeKey) return true;
    if (section == kAdsSection && (key == kVideoReadyKey || key == kVideoSecondsKey)) return true;
    return std::any_of(std::begin(kTextEntries), std::end(kTextEntries),
                       [&](const TextEntry& e) { return e.section == section && e.key == key; });
}

bool IsKnownSection(std::string_view section) {
    if (section == kVolumeSection || section == kAdsSection) return true;
    return std::any_of(std::begin(kTextEntries), std::end(kTextEntries),
                       [&](const TextEntry& e) { return e.section == section; });
}

// Reads one parsed table into a Settings and puts the source name in front of each warning. It
// holds the table by reference, so the table must outlive it, but keeps its own copy of the source
// name.
class Reader {
  public:
    Reader(const toml::table& table, std::string_view source) : table_(table), source_(source) {}

    void Warn(std::string_view name, std::string_view problem) const {
        Log::Write("Settings: " + source_ + ": " + std::string(name) + " " + std::string(problem));
    }

    void ReadText(const TextEntry& entry, Settings& settings) const {
        // Looking up a key in a missing section gives an empty node, so a missing section and a
        // missing key both leave the default without a warning.
        const auto node = table_[entry.section][entry.key];
        if (!node) return;
        if (const auto* text = node.as_string()) {
            settings.*entry.field = text->get();
        } else {
            Warn(Name(entry.section, entry.key), "must be a text; using the default");
        }
    }

    void ReadVolume(Settings& settings) const {
        const auto node = table_[kVolumeSection][kVolumeKey];
        if (!node) return;
        const auto name = Name(kVolumeSection, kVolumeKey);
        // is_number takes integers as well as floats, so volume = 1 works like volume = 1.0, while
        // a text or a boolean falls back to the default.
        const auto volume = node.is_number() ? node.value<double>() : std::nullopt;
        // NaN compares false with both bounds, so without its own test it would reach the last
        // branch and be stored.
        if (!volume || std::isnan(*volume)) {
            Warn(name, "must be a number from 0 to 1; using the default");
        } else if (*volume < 0.0 || *volume > 1.0) {
            // A number out of range still shows what was wanted, so it moves to the nearest bound:
            // 1.5 becomes 1 and -0.2 becomes 0.
            settings.soundVolume = static_cast<float>(std::clamp(*volume, 0.0, 1.0));
            Warn(name, "must be from 0 to 1; clamped");
        } else {
            settings.soundVolume = static_cast<float>(*volume);
        }
    }

    void ReadVideo(Settings& settings) const {
        // The two video entries are independent: a wrong video_ready does not stop video_seconds
        // from being read.
        if (const auto ready = table_[kAdsSection][kVideoReadyKey]) {
            if (const auto* flag = ready.as_boolean()) {
                settings.adsVideoReady = flag->get();
            } else {
                Warn(Name(kAdsSection, kVideoReadyKey), "must be true or false; using the default");
            }
        }
        const auto node = table_[kAdsSection][kVideoSecondsKey];
        if (!node) return;
        const auto seconds = node.is_number() ? node.value<double>() : std::nullopt;
        // Unlike the volume, a length out of range is dropped and not clamped: 0.5 or 300 leaves
        // the default of 15 seconds.
        if (!seconds || !std::isfinite(*seconds) || *seconds < kMinVideoSeconds ||
            *seconds > kMaxVideoSeconds) {
            Warn(Name(kAdsSection, kVideoSecondsKey),
                 "must be a number from 1 to 120; using the default");
            return;
        }
        settings.adsVideoSeconds = static_cast<float>(*seconds);
    }

    // Works on the field that ReadText has filled, so it must run after the table pass. The match
    // is exact: "EN" is cleared just as "de" is.
    void CheckLanguage(Settings& settings) const {
        if (settings.language.empty() || settings.language == "ko" || settings.language == "en") {
            return;
        }
        settings.language.clear();
        Warn("language.override", "must be \"ko\", \"en\" or empty; using the system language");
    }

    // Misspelt names would otherwise be silently ignored.
    void ReportUnknown() const {
        for (const auto& [section, node] : table_) {
            const auto* entries = node.as_table();
            // A known section name holding a plain value, such as sound = 1, has no entries to
            // walk and gets this warning as well.
            if (!IsKnownSection(section.str()) || entries == nullptr) {
                Warn(section.str(), "is not a known section; ignored");
                continue;
            }
            for (const auto& [key, value] : *entries) {
                if (!IsKnown(section.str(), key.str())) {
                    Warn(Name(section.str(), key.str()), "is not a known setting; ignored");
                }
            }
        }
    }

  private:
    static std::string Name(std::string_view section, std::string_view key) {
        return std::string(section) + "." + std::string(key);
    }

    const toml::table& table_;
    std::string source_;
};

// Lets callers append a path that begins with a slash without doubling it. A text made only of
// slashes becomes empty.
std::string TrimTrailingSlashes(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace

Settings Settings::Load(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return {};
    std::string why;
    const std::optional<std::string> text = TextFile::Read(file, why);
    if (!text) {
        Log::Write("Settings: " + file.string() + " cannot be read (" + why +
                   "); using the defaults");
        return {};
    }
    return Parse(*text, file.string());
}

Settings Settings::Parse(std::string_view text, std::string_view source) {
    toml::table table;
    try {
        // A syntax error throws before the table is assigned, so even valid entries ahead of it
        // are not used.
        table = toml::parse(text, source);
    } catch (const toml::parse_error& error) {
        // The parser's description can quote the text, which may hold a secret.
        const auto& where = error.source().begin;
        Log::Write("Settings: " + std::string(source) + " is broken at line " +
                   std::to_string(where.line) + ", column " + std::to_string(where.column) +
                   "; using the defaults");
        return {};
    }
    const Reader reader(table, source);
    Settings settings;
    for (const auto& entry : kTextEntries) reader.ReadText(entry, settings);
    reader.ReadVolume(settings);
    reader.ReadVideo(settings);
    reader.CheckLanguage(settings);
    reader.ReportUnknown();
    return settings;
}

// Tests the same six addresses that UseBundledServices fills. Keep the two in step, or a service
// could stay without an address.
bool Settings::NeedsBundledServices() const {
    return gameServerUrl.empty() || leaderboardUrl.empty() || couponUrl.empty() ||
           offerUrl.empty() || marketUrl.empty() || exchangeRateUrl.empty();
}

void Settings::UseBundledServices(const BundledServices& bundled) {
    const std::string base = TrimTrailingSlashes(bundled.baseUrl);
    // The paths differ by service: this one gets the product folder and a closing slash, the
    // market and exchange rate a closing slash only, and the others the bare base.
    if (gameServerUrl.empty()) gameServerUrl = base + "/Dravel/";
    if (leaderboardUrl.empty()) {
        leaderboardUrl = base;
        // Codes follow the address. Those given in the settings beside an empty address are
        // overwritten, so that address and codes belong to the same server.
        leaderboardPrivateCode = bundled.leaderboardPrivateCode;
        leaderboardPublicCode = bundled.leaderboardPublicCode;
    }
    if (couponUrl.empty()) {
        couponUrl = base;
        couponKey = bundled.couponKey;
    }
    if (offerUrl.empty()) {
        offerUrl = base;
        offerGameId = bundled.offerGameId;
        offerPackageId = bundled.offerPackageId;
    }
    if (marketUrl.empty()) marketUrl = base + "/";
    if (exchangeRateUrl.empty()) exchangeRateUrl = base + "/";
}

std::string Settings::Summary() const {
    std::ostringstream line;
    line << "Settings:";
    for (const auto& entry : kTextEntries) {
        const std::string& value = this->*entry.field;
        line << ' ' << entry.section << '.' << entry.key << '=';
        if (entry.secret) {
            // Shows whether a secret is present without giving away its content or length.
            line << (value.empty() ? "(empty)" : "(set)");
        } else {
            line << '"' << value << '"';
        }
    }
    // The volume is a number and has no row in the table, so it is added by hand. The video
    // settings do not appear in this line.
    line << ' ' << kVolumeSection << '.' << kVolumeKey << '=' << soundVolume;
    return line.str();
}

}  // namespace dravel::platform
