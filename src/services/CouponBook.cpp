// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/CouponBook.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>
#include <tuple>

#include "platform/io/Log.h"

namespace dravel::services {
namespace fs = std::filesystem;
using platform::Log;

namespace {

// Holds coupon codes in memory, loaded from the .txt batch files in each tag's folder and its
// shared subfolder. Prepare makes the tag folders and loads for the first time; Find lists the
// files again and reloads when the listing has changed, so edited batches count without a restart.
// A batch's expiry comes from its file name and its codes from its lines, stored in the form
// Normalise gives. The mutex is held over both reload and lookup, so no caller sees a half-filled
// map.
constexpr std::string_view kUntil = ".until-";

std::string_view Trim(std::string_view text) {
    // The cast matters: isspace is undefined for negative char values, which bytes above 127 can
    // be.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::ostringstream text;
    text << stream.rdbuf();
    return std::move(text).str();
}

// Midnight at the end of year-month-day in local time, or absent for a date that does
// not exist.
std::optional<std::chrono::system_clock::time_point> EndOfLocalDay(int year, int month, int day) {
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // mktime would quietly turn 2023-02-29 into 1 March, so dates that do not exist are refused
    // first.
    if (!date.ok()) return std::nullopt;
    std::tm next{};
    next.tm_year = year - 1900;
    next.tm_mon = month - 1;
    // May run past the end of the month; mktime carries it over, so 2024-12-31 becomes day 32 of
    // December, which is 2025-01-01 at 00:00.
    next.tm_mday = day + 1;
    // Lets mktime work out whether daylight saving time applies on that day.
    next.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&next);
    if (seconds == -1) return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace

CouponBook::CouponBook(fs::path dataDir) : folder_(std::move(dataDir) / kFolder) {}

bool CouponBook::Prepare() {
    for (std::string_view tag : kTags) {
        std::error_code error;
        fs::create_directories(folder_ / tag, error);
        if (error) {
            Log::Write("Coupons: cannot make " + (folder_ / tag).string() + ": " + error.message());
            return false;
        }
    }
    std::lock_guard lock(mutex_);
    Reload();
    return true;
}

// The match is exact, so code must already be in Normalise's form. Expired coupons are found too;
// their expiry is not checked here.
std::optional<Coupon> CouponBook::Find(const std::string& code) {
    std::lock_guard lock(mutex_);
    if (BatchFiles() != loaded_) Reload();
    const auto found = coupons_.find(code);
    if (found == coupons_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> CouponBook::Normalise(std::string_view typed) {
    // An optional prefix, then digits in groups of 3, 4, 4 and 4: " ab-123-4567-8901-2345 " comes
    // back as "AB-123-4567-8901-2345".
    static const std::regex format("[A-Z0-9_-]{0,32}[0-9]{3}-[0-9]{4}-[0-9]{4}-[0-9]{4}");
    std::string code(Trim(typed));
    std::transform(code.begin(), code.end(), code.begin(), [](char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    });
    // The longest match has 50 characters, so the size check costs no valid code and keeps long
    // input away from the regex.
    if (code.size() > 64 || !std::regex_match(code, format)) return std::nullopt;
    return code;
}

CouponBook::BatchName CouponBook::ReadBatchName(const fs::path& file) {
    const std::string stem = file.stem().string();
    // For "spring.until-2024-12-31.txt" the stem ends after the date, so the text behind the mark
    // is "2024-12-31".
    const size_t until = stem.rfind(kUntil);
    if (until == std::string::npos) return {};
    static const std::regex date("([0-9]{4})-([0-9]{2})-([0-9]{2})");
    std::smatch parts;
    const std::string text = stem.substr(until + kUntil.size());
    if (!std::regex_match(text, parts, date)) return {false, std::nullopt};
    const auto expiresAt =
        EndOfLocalDay(std::stoi(parts[1]), std::stoi(parts[2]), std::stoi(parts[3]));
    // A well-formed date that does not exist makes the name unreadable, so the batch is skipped
    // rather than loaded without an expiry.
    return {expiresAt.has_value(), expiresAt};
}

std::vector<CouponBook::BatchFile> CouponBook::BatchFiles() const {
    std::vector<BatchFile> files;
    for (std::string_view tag : kTags) {
        for (const bool shared : {false, true}) {
            const fs::path folder = shared ? folder_ / tag / kSharedFolder : folder_ / tag;
            std::error_code error;
            // With error given, a folder that does not exist yields no entries instead of
            // throwing, so a tag needs no shared folder.
            for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
                if (!entry.is_regular_file(error) || entry.path().extension() != ".txt") continue;
                files.push_back({std::string(tag), shared, entry.path(), entry.file_size(error),
                                 entry.last_write_time(error)});
            }
        }
    }
    // Directory order is unspecified. Sorting makes two listings comparable, and settles which
    // file wins when a code occurs twice.
    std::sort(files.begin(), files.end(), [](const BatchFile& a, const BatchFile& b) {
        return std::tie(a.tag, a.path) < std::tie(b.tag, b.path);
    });
    return files;
}

void CouponBook::Reload() {
    coupons_.clear();
    // Listed before the files are read, so a batch that changes during the load differs from this
    // listing at the next Find and is loaded again.
    loaded_ = BatchFiles();
    for (const BatchFile& file : loaded_) LoadBatch(file);
    Log::Write("Coupons: " + std::to_string(coupons_.size()) + " codes loaded");
}

void CouponBook::LoadBatch(const BatchFile& file) {
    const std::string fileName = file.path.filename().string();
    const BatchName name = ReadBatchName(file.path);
    const std::optional<std::string> text = name.readable ? ReadText(file.path) : std::nullopt;
    if (!text) {
        Log::Write("Coupons: skipped " + fileName +
                   (name.readable ? " (unreadable)" : " (its until- date is not a date)"));
        return;
    }
    size_t skipped = 0;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (Trim(line).empty()) continue;
        // Normalise trims the line, so the carriage return of a Windows line ending does no harm.
        const std::optional<std::string> code = Normalise(line);
        // try_emplace keeps the entry already there: a code repeated in a later line or file stays
        // with its first batch and counts as skipped.
        if (!code ||
            !coupons_.try_emplace(*code, Coupon{file.tag, name.expiresAt, file.shared}).second) {
            ++skipped;
        }
    }
    if (skipped > 0) {
        Log::Write("Coupons: " + fileName + ": skipped " + std::to_string(skipped) +
                   " lines that are not new coupon codes");
    }
}

}  // namespace dravel::services
