// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/CouponMaker.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <unordered_set>

#include "platform/io/Log.h"
#include "services/AtomicFileStore.h"

namespace dravel::services {
using platform::Log;

namespace {

// Draws random coupon codes until the list holds as many distinct ones as asked for, then writes
// them out as one text file. The settings are checked before anything is drawn, so a refused base
// code or count leaves both list and disk alone. The codes stay in the public list, from which the
// file text is built, and each draw advances the one engine seeded at construction.
std::string Digits(int value, int width) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

}  // namespace

CouponMaker::CouponMaker(std::string baseCode, int count, std::uint64_t seed)
    : _BaseCode(std::move(baseCode)), _Count(count), random_(seed) {}

bool CouponMaker::CheckSettings() const {
    const bool plain = std::all_of(_BaseCode.begin(), _BaseCode.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
    if (!plain || _BaseCode.size() > kMaxBaseCodeLength) {
        Log::Write("Coupon maker: the base code takes up to 32 letters, digits, \"_\" or \"-\"");
        return false;
    }
    if (_Count < 1 || _Count > kMaxCount) {
        Log::Write("Coupon maker: the count must be 1 to " + std::to_string(kMaxCount));
        return false;
    }
    return true;
}

std::string CouponMaker::DrawCode() {
    std::uniform_int_distribution<int> three(0, 998);
    std::uniform_int_distribution<int> four(0, 9998);
    // With base "AB", the draws 7, 12, 345 and 9998 give "AB007-0012-0345-9998".
    std::string code = _BaseCode + Digits(three(random_), 3);
    for (int group = 0; group < 3; ++group) code += "-" + Digits(four(random_), 4);
    return code;
}

bool CouponMaker::MakeCode(const std::filesystem::path& folder) {
    if (!CheckSettings()) return false;
    // Codes already in the list count towards the total, so after a failed write a second call
    // writes the same codes without drawing more.
    std::unordered_set<std::string> seen(_List.begin(), _List.end());
    while (_List.size() < static_cast<size_t>(_Count)) {
        std::string code = DrawCode();
        if (seen.insert(code).second) _List.push_back(std::move(code));
    }
    AtomicFileStore store(folder);
    if (!store.Write(std::string(kFileName), FileText())) return false;
    Log::Write("Coupon maker: wrote " + std::to_string(_List.size()) + " codes to " +
               (folder / kFileName).string());
    return true;
}

std::string CouponMaker::FileText() const {
    std::string text;
    for (const std::string& code : _List) text += code + "\r\n";
    return text + "\n";
}

}  // namespace dravel::services
