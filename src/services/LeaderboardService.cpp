// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/LeaderboardService.h"

#include <charconv>
#include <ctime>
#include <optional>

#include "platform/io/Log.h"
#include "services/UrlCodec.h"

namespace dravel::services {
using platform::Log;

namespace {

// The decoded parts of the raw target's path: "/lb/a%2Fb/x" gives "", "lb", "a/b", "x".
std::optional<std::vector<std::string>> PathParts(std::string_view target) {
    // Without a '?' find gives npos and the whole target is kept.
    target = target.substr(0, target.find('?'));
    std::vector<std::string> parts;
    while (true) {
        const size_t slash = target.find('/');
        // Splitting comes before decoding, so an escaped slash stays inside its part. A trailing
        // slash adds an empty last part: "/lb/k/clear/" gives five parts, not four, and no longer
        // matches the clear request.
        std::optional<std::string> part = UrlCodec::Decode(target.substr(0, slash), false);
        if (!part) return std::nullopt;
        parts.push_back(std::move(*part));
        if (slash == std::string_view::npos) return parts;
        target.remove_prefix(slash + 1);
    }
}

std::optional<std::int64_t> Number(std::string_view text, bool allowSign) {
    const bool negative = allowSign && !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    // Eighteen digits always fit in 64 bits, so neither the parse nor the negation below can
    // overflow.
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character it cannot use; comparing the end refuses input such
    // as "12x" instead of reading it as 12.
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return negative ? -value : value;
}

// A name or text that fits on one line of the read reply.
bool IsField(std::string_view text, size_t maxBytes) {
    // A '|' inside a field would shift the columns of the reply line that PipeText builds.
    return text.size() <= maxBytes && UrlCodec::IsPrintableUtf8(text) &&
           text.find('|') == std::string_view::npos;
}

std::string UtcText(std::int64_t unixSeconds) {
    const auto seconds = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    // strftime returns the length it wrote, which sizes the string. 0 gives "1970-01-01 00:00:00",
    // 19 characters, well within the buffer.
    return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc));
}

}  // namespace

LeaderboardService::LeaderboardService(Leaderboard& board, const ServiceCodes& codes,
                                       WallClock clock, RefusalLog& refusals)
    : board_(board), codes_(codes), clock_(std::move(clock)), refusals_(refusals) {}

bool LeaderboardService::Prepare() { return board_.Load(); }

void LeaderboardService::Register(HttpRouter& router) {
    // The route keeps a plain pointer to this service, so the service must stay in place for as
    // long as the router can call it.
    router.Get("/lb/.*", [this](const HttpRequest& request, HttpResponse& response) {
        Handle(request, response);
    });
}

std::string LeaderboardService::PipeText(const std::vector<LeaderboardEntry>& entries) {
    std::string text;
    for (const LeaderboardEntry& entry : entries) {
        text += entry.name + "|" + std::to_string(entry.score) + "|" +
                std::to_string(entry.seconds) + "|" + entry.text + "|" + UtcText(entry.postedAt) +
                "\n";
    }
    return text;
}

void LeaderboardService::Handle(const HttpRequest& request, HttpResponse& response) {
    const std::optional<std::vector<std::string>> parts = PathParts(request.target);
    // "/lb/k/clear" gives "", "lb", "k" and "clear", the shortest valid form. The check must
    // precede the two index accesses below.
    if (!parts || parts->size() < 4) {
        response.SetText(400, "Refused: malformed request\n");
        return;
    }
    const std::string& code = (*parts)[2];
    const std::string& operation = (*parts)[3];
    const bool reading = operation == "pipe";
    // Only "pipe" is matched against the public code. Every other operation, unknown ones
    // included, needs the private code, so without it the answer is 403 and not 404.
    if (!ServiceCodes::Matches(
            reading ? codes_.leaderboardPublicCode : codes_.leaderboardPrivateCode, code)) {
        refusals_.Note("a leaderboard request with a wrong code");
        response.SetText(403, "Refused: wrong board code\n");
        return;
    }
    // The exact part counts let the handlers index without checking: "/lb/k/pipe/10" has five
    // parts, "/lb/k/add/n/50/7/hi" eight.
    if (reading && parts->size() == 5) {
        HandleRead(*parts, response);
    } else if (operation == "add" && parts->size() == 8) {
        HandleAdd(*parts, response);
    } else if (operation == "clear" && parts->size() == 4) {
        HandleClear(response);
    } else {
        response.SetText(404, "Unknown request\n");
    }
}

void LeaderboardService::HandleAdd(const std::vector<std::string>& parts, HttpResponse& response) {
    const std::string& name = parts[4];
    const std::optional<std::int64_t> score = Number(parts[5], true);
    const std::optional<std::int64_t> seconds = Number(parts[6], false);
    const std::string& text = parts[7];
    // The name must not be empty, but the text may be. !score tests for a missing number, so a
    // score of 0 passes.
    if (name.empty() || !IsField(name, kMaxNameBytes) || !IsField(text, kMaxTextBytes) || !score ||
        !seconds) {
        response.SetText(400, "Refused: malformed entry\n");
        return;
    }
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(clock_().time_since_epoch());
    // The 0 is only a placeholder, as the board assigns the serial itself.
    if (!board_.Add({name, *score, *seconds, text, now.count(), 0})) {
        response.SetText(500, "Could not store the entry\n");
        return;
    }
    // Also the answer when the name already had a score at least as high and the board stayed as
    // it was.
    response.SetText(200, "OK\n");
}

void LeaderboardService::HandleRead(const std::vector<std::string>& parts, HttpResponse& response) {
    const std::optional<std::int64_t> count = Number(parts[4], false);
    // The test for less than 1 must come before the cast, which would turn a negative count into a
    // huge one. 1000 passes, 1001 is refused.
    if (!count || *count < 1 || static_cast<size_t>(*count) > kMaxReadCount) {
        response.SetText(400,
                         "Refused: count must be 1 to " + std::to_string(kMaxReadCount) + "\n");
        return;
    }
    const std::optional<std::vector<LeaderboardEntry>> top =
        board_.Top(static_cast<size_t>(*count));
    if (!top) {
        response.SetText(500, "Could not read the board\n");
        return;
    }
    // A board with fewer entries than asked for gives fewer lines, and an empty one gives 200 with
    // an empty body.
    response.SetText(200, PipeText(*top));
}

void LeaderboardService::HandleClear(HttpResponse& response) {
    if (!board_.Clear()) {
        response.SetText(500, "Could not clear the board\n");
        return;
    }
    Log::Write("Leaderboard: cleared");
    response.SetText(200, "OK\n");
}

}  // namespace dravel::services
