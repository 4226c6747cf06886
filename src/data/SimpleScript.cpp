// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "data/SimpleScript.h"

#include <array>
#include <cmath>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "data/MainSceneLink.h"
#include "data/NumberText.h"
#include "platform/io/Localization.h"
#include "platform/io/Log.h"
#include "platform/io/PreferenceStore.h"

namespace dravel::data {
namespace {

// Small helpers that reach random draws, clock, preferences, localization and object creation
// through the current engine, looked up afresh on each use. Range strings flow through RangePiece
// into a draw, which RangeConvertToInt then rounds. Action stamps are written by FormatLocalTime
// and read back by ParseLocalTime, so the two must keep the same text layout. Both object makers
// share Instantiated and differ only in how they place the result.
platform::Engine& Game() { return platform::Engine::Current(); }

// A piece of a range string; an unreadable piece counts as 0 and is logged.
// Counts become 32-bit integers, so NaN, infinities and magnitudes of 2^31 or
// more are unreadable too.
float RangePiece(std::string_view piece, std::string_view whole) {
    constexpr float kIntLimit = 2147483648.0f;
    // HUGE_VAL stands in for text that does not parse, so the finite check below rejects bad text
    // and infinities in one place.
    const float value = static_cast<float>(ParseGeneral(piece).value_or(HUGE_VAL));
    if (std::isfinite(value) && std::abs(value) < kIntLimit) return value;
    platform::Log::Write("Failed To Convert range string: " + std::string(whole) + " to float");
    return 0.0f;
}

std::string Hex(uint32_t value) {
    std::ostringstream out;
    out << std::uppercase << std::hex << value;
    return out.str();
}

// Gives nothing when the text does not match the layout that FormatLocalTime writes.
std::optional<std::chrono::system_clock::time_point> ParseLocalTime(const std::string& text) {
    std::tm tm{};
    std::istringstream in(text);
    in >> std::get_time(&tm, "%Y-%m-%d %H:%M:%S");
    if (in.fail()) return std::nullopt;
    // Lets mktime work out whether daylight saving applies. The zeroed struct would claim standard
    // time and shift summer stamps by an hour.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(t);
}

// A new instance with scale one and no rotation; logged when there is no template.
platform::GameObject* Instantiated(std::string_view path, platform::GameObject* parent) {
    platform::GameObject* go = Game().Instantiate(path, parent);
    if (go == nullptr) {
        platform::Log::Write(std::string(path) + "오브젝트를 생성할수 없습니다.");
        return nullptr;
    }
    // Overrides whatever scale and rotation the template carries; position is left to the caller.
    go->GetTransform().SetLocalScale(glm::vec3(1.0f));
    go->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
    return go;
}

}  // namespace

// A lone number is returned as parsed, so "0.05" stays 0.05; only a drawn value is rounded to one
// decimal. For "3~6" the draw lies between 3 and 6, and 4.27 becomes 42.7, then 43, then 4.3.
float SimpleScript::RangeConvertToFloat(std::string_view sender) {
    if (sender.empty() || sender == "0") return 0.0f;
    std::string text;
    for (char c : sender) {
        if (c != ' ') text += c;
    }
    const size_t tilde = text.find('~');
    if (tilde == std::string::npos) return RangePiece(text, sender);
    const std::string_view rest = std::string_view(text).substr(tilde + 1);
    const float a = RangePiece(std::string_view(text).substr(0, tilde), sender);
    // Text after a second tilde is dropped: "1~2~3" draws between 1 and 2.
    const float b = RangePiece(rest.substr(0, rest.find('~')), sender);
    const float drawn = Game().GetRandom().Range(a, b);
    // One decimal, halves to the even neighbour.
    return static_cast<float>(std::nearbyint(static_cast<double>(drawn) * 10.0) / 10.0);
}

// Rounds twice for a range: a draw of 4.27 becomes 4.3 and then 4. RangePiece has already turned
// ends that would not fit 32 bits into 0.
std::int32_t SimpleScript::RangeConvertToInt(std::string_view sender) {
    return ConvertInt(RangeConvertToFloat(sender));
}

// The value must be finite and fit 32 bits after rounding, since the cast is undefined otherwise.
// 2.5 gives 2 and 3.5 gives 4.
std::int32_t SimpleScript::ConvertInt(float value) {
    return static_cast<std::int32_t>(std::nearbyint(value));
}

std::int64_t SimpleScript::ConvertLong(double value) {
    return static_cast<std::int64_t>(std::nearbyint(value));
}

// Marks `percent` of 100 flags, shuffles them and picks one, so 30 leaves 30 winning flags. Zero
// or less fails without touching the generator; 100 or more marks every flag and cannot fail. Each
// other call takes 201 draws, two for each of the 100 swaps and one for the pick, which moves on
// the sequence that other users of the generator see.
bool SimpleScript::CheckProbability(std::int32_t percent) {
    if (percent <= 0) return false;
    const std::int32_t n = std::min(percent, 100);
    std::array<bool, 100> flags{};
    std::fill_n(flags.begin(), n, true);
    ShuffleArray(std::span<bool>(flags));
    return flags[static_cast<size_t>(Game().GetRandom().Range(0, 99))];
}

std::string SimpleScript::FormatLocalTime(std::chrono::system_clock::time_point time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm tm{};
    // The reentrant form fills our own struct instead of a buffer shared by the whole process.
    localtime_r(&t, &tm);
    std::ostringstream out;
    out << std::put_time(&tm, "%Y-%m-%d %H:%M:%S");
    return out.str();
}

void SimpleScript::SaveActionTime(const std::string& code) {
    Game().Prefs().SetString(code, FormatLocalTime(Game().GetClock().Now()));
}

// Empty text counts as no stamp, so CheckActionTime then reports no wait.
void SimpleScript::ResetActionTime(const std::string& code) { Game().Prefs().SetString(code, ""); }

// Returns the minutes still to wait, or 0 when the action is free, including when the stamp is
// absent or unreadable. Elapsed time is cut to whole minutes: with `min` 10 and 3 min 40 s gone, 3
// are counted and 7 returned.
std::int32_t SimpleScript::CheckActionTime(const std::string& code, std::int32_t min) {
    const std::string stored = Game().Prefs().GetString(code, "");
    if (stored.empty()) return 0;
    const auto then = ParseLocalTime(stored);
    if (!then) return 0;
    // The stamp holds whole seconds, so the present is cut to the same precision.
    const auto now = std::chrono::floor<std::chrono::seconds>(Game().GetClock().Now());
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(now - *then).count();
    // A stamp a minute or more in the future, as after the clock is set back, gives a negative
    // count and ends the wait.
    if (minutes >= 0 && minutes < min) return static_cast<std::int32_t>(min - minutes);
    return 0;
}

std::string SimpleScript::GetUniqueID() {
    using namespace std::chrono;
    platform::Engine& game = Game();
    const std::string language =
        game.Localize().GetLanguage() == platform::Language::Korean ? "Korean" : "English";
    // Seconds from 1970-01-01 08:00:00 UTC.
    const auto epochSeconds = duration_cast<seconds>(game.GetClock().Now().time_since_epoch());
    const int64_t fromEight = epochSeconds.count() - 8 * 3600;
    // Microseconds since start, of which the cast below keeps the low 32 bits. The part therefore
    // wraps about every 71.6 minutes: 5000000000 becomes 705032704, written 2A05F200.
    const int64_t sinceStart = std::llround(game.GetClock().RealtimeSinceStartup() * 1000000.0);
    const int32_t randomPart = game.GetRandom().Range(0, 999999999);
    const std::string candidate = language + "-Adroid-" + Hex(static_cast<uint32_t>(fromEight)) +
                                  "-" + Hex(static_cast<uint32_t>(sinceStart)) + "-" +
                                  Hex(static_cast<uint32_t>(randomPart));
    platform::Log::Write("Generated Unique ID: " + candidate);
    platform::PreferenceStore& prefs = game.Prefs();
    // A stored id wins over the new candidate, which keeps the id stable between calls. The
    // candidate is logged before this check, so the logged id can differ from the returned one.
    if (prefs.HasKey("ID")) return prefs.GetString("ID", "");
    prefs.SetString("ID", candidate);
    prefs.Save();
    return candidate;
}

// Escapes each byte, letters and digits included, without converting the character set: "A b"
// becomes "%41%20%62".
std::string SimpleScript::EncodingToUTF8(std::string_view sender) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(sender.size() * 3);
    // Unsigned, because a negative char would give a negative index into the digits.
    for (unsigned char c : sender) {
        out += '%';
        out += kDigits[c >> 4];
        out += kDigits[c & 0x0F];
    }
    return out;
}

// An empty `findStr` is found in any text.
bool SimpleScript::FindString(std::string_view target, std::string_view findStr) {
    return target.find(findStr) != std::string_view::npos;
}

// True when none of the listed characters occurs, so empty text passes.
bool SimpleScript::CheckWebVertionString(std::string_view sender) {
    return sender.find_first_of("\\[]@()|\"{}'") == std::string_view::npos;
}

platform::GameObject* SimpleScript::MakeObjectWithParent(std::string_view path,
                                                         platform::GameObject* parent) {
    platform::GameObject* go = Instantiated(path, parent);
    if (go != nullptr) go->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    return go;
}

platform::GameObject* SimpleScript::MakeObjectWithParent(std::string_view path,
                                                         glm::vec3 position) {
    platform::GameObject* go = Instantiated(path, nullptr);
    if (go != nullptr) go->GetTransform().SetPosition(position);
    return go;
}

void SimpleScript::AllHideChildObj(platform::GameObject& obj) {
    for (platform::GameObject* child : obj.Children()) child->SetActive(false);
}

// The loading screen is requested before the load starts. Its result is not checked, so a missing
// template does not stop the scene change.
void SimpleScript::LoadSceneWithLoading(std::string_view sceneString) {
    MakeObjectWithParent("UI/ResetSceneUI", MainSceneLink::mainUI.Get());
    Game().LoadSceneAsync(sceneString);
}

}  // namespace dravel::data
