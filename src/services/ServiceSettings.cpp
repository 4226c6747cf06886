// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/ServiceSettings.h"

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <random>
#include <sstream>

#include "platform/io/Log.h"

namespace dravel::services {
namespace fs = std::filesystem;
using platform::Log;

namespace {

// Loads and writes the settings from one table, kFields, which ties each TOML key to a member of
// ServiceCodes, a check and a maker. LoadOrCreate parses the text, then walks the table to take or
// make each value, and stores the result of Format if it made at least one. Format walks the same
// table, so a new code needs only a member and a row there.
constexpr std::string_view kAlphanumeric =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view kLowerHex = "0123456789abcdef";
constexpr std::string_view kDefaultPackage = "com.dravel.game";

std::string RandomText(std::string_view alphabet, size_t length) {
    std::random_device device;
    // Both bounds are inclusive, hence the minus 1: 16 hexadecimal digits give picks of 0 to 15.
    // An empty alphabet would wrap the bound around.
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::string text(length, ' ');
    for (char& c : text) c = alphabet[pick(device)];
    return text;
}

bool AllOf(std::string_view text, size_t length, std::string_view alphabet) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [&](char c) {
               return alphabet.find(c) != std::string_view::npos;
           });
}

bool IsPrivateCode(std::string_view text) { return AllOf(text, 44, kAlphanumeric); }
// Capital digits pass here although the codes made below use lowercase only.
bool IsPublicCode(std::string_view text) { return AllOf(text, 24, "0123456789abcdefABCDEF"); }
bool IsCouponKey(std::string_view text) { return AllOf(text, 16, kLowerHex); }

bool IsOfferId(std::string_view text) {
    return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// A store package id: dot-separated names of letters, digits and "_", each starting
// with a letter, at least two of them.
bool IsPackageId(std::string_view text) {
    if (text.empty() || text.size() > 128) return false;
    size_t names = 0;
    while (true) {
        const size_t dot = text.find('.');
        // Without a dot left, `dot` is npos and substr takes the whole rest, so the last name
        // passes the same checks before the loop ends.
        const std::string_view name = text.substr(0, dot);
        // This also refuses a leading, doubled or trailing dot: "com." leaves an empty rest, whose
        // name is empty.
        if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
        const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        });
        if (!plain) return false;
        ++names;
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    // "com.dravel.game" counts three names and passes; "game" counts one and fails.
    return names >= 2;
}

struct CodeField {
    std::string_view table;
    std::string_view key;
    std::string ServiceCodes::*member;
    bool (*valid)(std::string_view);
    std::string (*make)();
};

// Rows of one table must stay next to each other: Format opens a header whenever the table
// changes, and TOML refuses a table defined twice, so the next load would fail.
const std::array<CodeField, 5> kFields{{
    {"leaderboard", "private_code", &ServiceCodes::leaderboardPrivateCode, IsPrivateCode,
     [] { return RandomText(kAlphanumeric, 44); }},
    {"leaderboard", "public_code", &ServiceCodes::leaderboardPublicCode, IsPublicCode,
     [] { return RandomText(kLowerHex, 24); }},
    {"coupons", "key", &ServiceCodes::couponKey, IsCouponKey,
     [] { return RandomText(kLowerHex, 16); }},
    {"offers", "id", &ServiceCodes::offerId, IsOfferId, [] { return RandomText(kLowerHex, 16); }},
    {"offers", "package", &ServiceCodes::packageId, IsPackageId,
     [] { return std::string(kDefaultPackage); }},
}};

std::string FieldName(const CodeField& field) {
    return "[" + std::string(field.table) + "] " + std::string(field.key);
}

std::optional<toml::table> ParseSettings(const std::string& text) {
    try {
        return toml::parse(text, std::string(ServiceSettings::kFileName));
    } catch (const toml::parse_error& error) {
        // The parser's description can quote the text, and the text holds the codes.
        Log::Write("Settings " + std::string(ServiceSettings::kFileName) + " unreadable at line " +
                   std::to_string(error.source().begin.line));
        return std::nullopt;
    }
}

// Warns without stopping the load. Mode 0644 leaves 044 under the mask and is reported; 0600
// leaves nothing. When the status cannot be read, no warning is given.
void WarnWhenShared(const fs::path& path) {
    std::error_code error;
    const fs::perms perms = fs::status(path, error).permissions();
    const fs::perms others = fs::perms::group_all | fs::perms::others_all;
    if (!error && (perms & others) != fs::perms::none) {
        Log::Write("Settings " + path.filename().string() +
                   " can be read by other users; it holds secret codes (chmod 600)");
    }
}

}  // namespace

std::optional<ServiceCodes> ServiceSettings::LoadOrCreate(AtomicFileStore& store) {
    const fs::path file(kFileName);
    // Starts as an empty table, so without a file every field counts as missing and is made by the
    // loop below.
    std::optional<toml::table> table = toml::table{};
    if (store.Exists(file)) {
        const std::optional<std::string> text = store.Read(file);
        if (!text) {
            Log::Write("Settings " + file.string() + " cannot be read");
            return std::nullopt;
        }
        table = ParseSettings(*text);
        if (!table) return std::nullopt;
        WarnWhenShared(store.Root() / file);
    }
    ServiceCodes codes;
    bool made = false;
    for (const CodeField& field : kFields) {
        const toml::node_view node = (*table)[field.table][field.key];
        // Only an absent key is filled in. A key that is present with an empty or wrong value goes
        // on to the check and fails the load, so it is not replaced.
        if (!node) {
            codes.*field.member = field.make();
            made = true;
            Log::Write("Settings " + file.string() + ": made a new " + FieldName(field));
            continue;
        }
        const std::optional<std::string> value = node.value<std::string>();
        // `value` is absent when the node is not a string, such as a bare number. Returning here
        // comes before the write, so codes made earlier in this loop are dropped and the file
        // stays as it was.
        if (!value || !field.valid(*value)) {
            Log::Write("Settings " + file.string() + ": " + FieldName(field) + " is malformed");
            return std::nullopt;
        }
        codes.*field.member = *value;
    }
    // The file is written anew from Format, which keeps only the fields of kFields: comments and
    // other keys in it are lost. If the write fails the made codes are not handed out, since the
    // next start would make different ones.
    if (made && !store.Write(file, Format(codes), AtomicFileStore::kPrivate)) return std::nullopt;
    return codes;
}

std::string ServiceSettings::Format(const ServiceCodes& codes) {
    std::ostringstream text;
    text << "# Codes of the stand-in services; the game's settings carry the same values.\n"
            "# Keep this file private (mode 0600).\n";
    std::string_view table;
    for (const CodeField& field : kFields) {
        // `table` starts empty, so the first field opens a header too.
        if (field.table != table) {
            table = field.table;
            text << "\n[" << table << "]\n";
        }
        // Values are written without escaping. That holds because the checks and makers above
        // allow only letters, digits, "_", "-" and ".", none of which would end or alter a quoted
        // TOML string.
        text << field.key << " = \"" << codes.*field.member << "\"\n";
    }
    return text.str();
}

}  // namespace dravel::services
