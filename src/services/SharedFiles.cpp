// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/SharedFiles.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>

namespace dravel::services {
namespace {

using nlohmann::json;
using Names = std::span<const std::string_view>;

constexpr std::string_view kListMembers[] = {"List"};
constexpr std::string_view kAlertMembers[] = {"Nick", "Text", "ID"};
constexpr std::string_view kRosterEntryMembers[] = {"Nick", "CharCode"};
constexpr std::string_view kBoardEntryMembers[] = {"Nick", "Num", "Text"};

// The members of one object whose newest value is of the form asked for (a later
// member of the same name replaces an earlier one), one bit each.
class MemberChecks {
  public:
    explicit MemberChecks(Names names) : names_(names) {}

    void OnKey(std::string_view key) {
        const auto found = std::find(names_.begin(), names_.end(), key);
        current_ = found == names_.end() ? kNone : static_cast<size_t>(found - names_.begin());
    }
    // The value of the last key read is of the form asked for, or not.
    void OnValue(bool fits) {
        if (current_ == kNone) return;
        const std::uint32_t bit = std::uint32_t{1} << current_;
        passed_ = fits ? passed_ | bit : passed_ & ~bit;
    }
    bool Watching(std::string_view name) const {
        return current_ != kNone && names_[current_] == name;
    }
    bool AllPassed() const { return passed_ == (std::uint32_t{1} << names_.size()) - 1; }
    void Reset() { passed_ = 0; }

  private:
    static constexpr size_t kNone = ~size_t{0};
    Names names_;
    size_t current_ = kNone;
    std::uint32_t passed_ = 0;
};

// Reads a document as it is parsed, without building it, and judges its form: a
// top-level object that is either {"List":[{...}, ...]} with every entry holding the
// named string members, or an alert. Stops the parse as soon as the form is broken.
class FormCheck : public nlohmann::json_sax<json> {
  public:
    // An entry list of at least `leastEntries` entries with string members `names`.
    FormCheck(Names names, size_t leastEntries)
        : top_(kListMembers), entry_(names), leastEntries_(leastEntries), list_(true) {}
    // An alert: string members Nick and Text, and an ID that games read as a 32-bit
    // integer (one outside that range would stop every game of the country from
    // reading the alert).
    FormCheck() : top_(kAlertMembers), entry_({}), leastEntries_(0), list_(false) {}

    bool Passed() const {
        if (list_) return top_.AllPassed() && entriesPassed_ && entries_ >= leastEntries_;
        return top_.AllPassed();
    }

    bool null() override { return Scalar(false); }
    bool boolean(bool) override { return Scalar(false); }
    bool number_integer(number_integer_t value) override {
        return Scalar(value >= std::numeric_limits<std::int32_t>::min() &&
                      value <= std::numeric_limits<std::int32_t>::max());
    }
    bool number_unsigned(number_unsigned_t value) override {
        return Scalar(value <=
                      static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()));
    }
    bool number_float(number_float_t, const string_t&) override { return Scalar(false); }
    bool string(string_t&) override { return Scalar(true, true); }
    bool binary(binary_t&) override { return Scalar(false); }
    bool start_object(std::size_t) override { return Open(Frame::Object); }
    bool start_array(std::size_t) override { return Open(Frame::Array); }
    bool key(string_t& key) override {
        if (depth_ == 1) top_.OnKey(key);
        if (InEntry()) entry_.OnKey(key);
        return true;
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    enum class Frame { Object, Array, Scalar };

    bool InEntry() const { return list_ && depth_ == 3 && inList_; }

    // A value of `frame`'s form begins at the current place.
    bool Open(Frame frame) {
        if (depth_ == 0 && frame != Frame::Object) return false;
        Judge(frame, false, false);
        ++depth_;
        return true;
    }
    bool Scalar(bool integerFits, bool isString = false) {
        if (depth_ == 0) return false;
        Judge(Frame::Scalar, integerFits, isString);
        return true;
    }
    bool Close() {
        if (InEntry()) entriesPassed_ = entriesPassed_ && entry_.AllPassed();
        --depth_;
        if (depth_ == 1) inList_ = false;
        return true;
    }

    void Judge(Frame frame, bool integerFits, bool isString) {
        if (depth_ == 1) {
            JudgeTopMember(frame, integerFits, isString);
        } else if (list_ && depth_ == 2 && inList_) {
            ++entries_;
            if (frame == Frame::Object) {
                entry_.Reset();
            } else {
                entriesPassed_ = false;
            }
        } else if (InEntry()) {
            entry_.OnValue(isString);
        }
    }

    void JudgeTopMember(Frame frame, bool integerFits, bool isString) {
        if (!list_) {
            top_.OnValue(top_.Watching("ID") ? frame == Frame::Scalar && integerFits && !isString
                                             : isString);
            return;
        }
        if (!top_.Watching("List")) return;
        // A later list replaces an earlier one.
        top_.OnValue(frame == Frame::Array);
        inList_ = frame == Frame::Array;
        entries_ = 0;
        entriesPassed_ = true;
    }

    MemberChecks top_;
    MemberChecks entry_;
    size_t leastEntries_;
    bool list_;
    size_t depth_ = 0;
    bool inList_ = false;  // inside the newest "List" array so far
    size_t entries_ = 0;
    bool entriesPassed_ = true;
};

bool Check(FormCheck& check, std::string_view document) {
    return json::sax_parse(document, &check) && check.Passed();
}

}  // namespace

const std::array<SharedFiles::File, 7>& SharedFiles::All() {
    static const std::array<File, 7> files{{
        {"TXT/AnotherUserData.txt", Kind::Roster},
        {"TXT/FreeBoard_krw.txt", Kind::FreeBoard},
        {"TXT/FreeBoard_jpy.txt", Kind::FreeBoard},
        {"TXT/FreeBoard_usd.txt", Kind::FreeBoard},
        {"TXT/SystemAlert_krw.txt", Kind::SystemAlert},
        {"TXT/SystemAlert_jpy.txt", Kind::SystemAlert},
        {"TXT/SystemAlert_usd.txt", Kind::SystemAlert},
    }};
    return files;
}

std::optional<SharedFiles::File> SharedFiles::Find(std::string_view name) {
    const auto& files = All();
    const auto found = std::find_if(files.begin(), files.end(),
                                    [&](const File& file) { return file.name == name; });
    if (found == files.end()) return std::nullopt;
    return *found;
}

bool SharedFiles::Accepts(Kind kind, std::string_view document) {
    switch (kind) {
        case Kind::Roster: {
            FormCheck roster(kRosterEntryMembers, 0);
            return Check(roster, document);
        }
        case Kind::FreeBoard: {
            // Writers number a new entry after the newest one, so a board never empties.
            FormCheck board(kBoardEntryMembers, 1);
            return Check(board, document);
        }
        case Kind::SystemAlert: {
            FormCheck alert;
            return Check(alert, document);
        }
    }
    return false;
}

std::optional<std::string_view> SharedFiles::SeedOf(Kind kind) {
    switch (kind) {
        case Kind::FreeBoard:
            return kBoardSeed;
        case Kind::Roster:
            return kRosterSeed;
        case Kind::SystemAlert:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace dravel::services
