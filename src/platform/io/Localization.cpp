// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/io/Localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/io/AssetFolder.h"
#include "platform/io/Log.h"
#include "platform/io/TextFile.h"

namespace dravel::platform {
namespace {

// Turns CSV text into a table of terms and answers lookups in one of two languages. LoadText pulls
// records from a CsvReader one at a time, finds its columns through the header and stores the
// sound rows in terms_. The reader keeps its position and line number between calls and only views
// the text, which must outlive it. Find applies language_ at each lookup, so a change of language
// needs no reload. The language itself is chosen apart from the table, from an override code or
// the environment's locale.
struct CsvRecord {
    size_t line = 0;  // where the record starts
    std::vector<std::string> fields;
    std::string problem;  // why the record is malformed; empty when it is sound
};

// Reads RFC 4180 records one by one: fields split at commas, records at LF or
// CRLF, quoted fields may hold commas, line breaks and doubled quotes.
class CsvReader {
  public:
    explicit CsvReader(std::string_view text) : text_(text) {}

    // False at the end of the text.
    bool Next(CsvRecord& record) {
        // A line break at the very end of the text therefore yields no extra empty record.
        if (pos_ >= text_.size()) return false;
        // Clears what the last call left and notes the line now, because line breaks inside quotes
        // move line_ on before the record ends.
        record = CsvRecord{line_, {}, {}};
        std::string field;
        bool quoted = false;      // inside quotes
        bool afterQuote = false;  // the field's closing quote has been read
        for (; pos_ < text_.size(); ++pos_) {
            const char c = text_[pos_];
            if (quoted) {
                // Has to be tested before the closing quote: in "a""b" the pair adds one quote to
                // the field, and the extra step skips its second half.
                if (c == '"' && Peek() == '"') {
                    field += '"';
                    ++pos_;
                } else if (c == '"') {
                    quoted = false;
                    afterQuote = true;
                } else {
                    // Counted inside quotes too, so that the line numbers logged for later rows
                    // stay right.
                    if (c == '\n') ++line_;
                    field += c;
                }
            } else if (c == ',') {
                record.fields.push_back(std::exchange(field, {}));
                afterQuote = false;
            } else if (c == '\n' || (c == '\r' && Peek() == '\n')) {
                // The break below skips the loop's own ++pos_, so the line break is stepped over
                // here: two characters for CRLF, one for LF. A lone CR counts as ordinary text.
                pos_ += c == '\r' ? 2 : 1;
                ++line_;
                break;
            } else if (c == '"' && field.empty() && !afterQuote) {
                quoted = true;
            } else if (afterQuote || c == '"') {
                // Scanning goes on after the flag, so the record is consumed to its end and the
                // next call starts at the next record.
                Flag(record, "a quote inside an unquoted field or text after a closing quote");
                field += c;
            } else {
                field += c;
            }
        }
        // An unclosed quote takes in everything up to the end of the text, later rows included, so
        // this is the last record.
        if (quoted) Flag(record, "a quoted field is never closed");
        // The last field has no comma after it. This push also gives each record at least one
        // field, so an empty line becomes one empty field, the form IsBlank looks for.
        record.fields.push_back(std::move(field));
        return true;
    }

  private:
    char Peek() const { return pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0'; }
    static void Flag(CsvRecord& record, std::string_view problem) {
        // Keeps the first problem; later ones in the same record are often its consequences.
        if (record.problem.empty()) record.problem = problem;
    }

    std::string_view text_;
    size_t pos_ = 0;
    size_t line_ = 1;
};

bool IsBlank(const CsvRecord& record) {
    // The problem is checked too, because a lone unclosed quote also leaves one empty field and
    // should be logged, not passed over as a blank line.
    return record.fields.size() == 1 && record.fields[0].empty() && record.problem.empty();
}

// Matches the name exactly, case and spaces included; when a name is repeated, the first column
// counts.
std::optional<size_t> ColumnOf(const std::vector<std::string>& header, std::string_view name) {
    const auto found = std::find(header.begin(), header.end(), name);
    if (found == header.end()) return std::nullopt;
    return static_cast<size_t>(found - header.begin());
}

// A byte order mark left in place would become part of the first header name, and "term" in that
// column would not be found.
std::string_view WithoutBom(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    return text;
}

std::string_view LocaleFromEnvironment() {
    // The first variable that is set and not empty decides, whatever its language: LC_ALL=C hides
    // a Korean LANG. The returned view points into the environment, so it should be used before
    // the environment changes.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

}  // namespace

std::filesystem::path Localization::DefaultFile() {
    return AssetFolder::Path() / "localization.csv";
}

bool Localization::LoadFile(const std::filesystem::path& file) {
    std::string why;
    const std::optional<std::string> text = TextFile::Read(file, why);
    if (!text) {
        Log::Write("Localization: cannot read " + file.string() + " (" + why + ")");
        return false;
    }
    LoadText(*text, file.string());
    return true;
}

void Localization::LoadText(std::string_view csv, std::string_view source) {
    const std::string where = "Localization: " + std::string(source);
    // Emptied before the header is checked, so text that is empty or has a bad header leaves no
    // terms, not the old ones.
    terms_.clear();
    CsvReader reader(WithoutBom(csv));
    CsvRecord header;
    if (!reader.Next(header)) {
        Log::Write(where + " is empty");
        return;
    }
    const auto termColumn = ColumnOf(header.fields, "term");
    const auto koColumn = ColumnOf(header.fields, "ko");
    const auto enColumn = ColumnOf(header.fields, "en");
    if (!termColumn || !koColumn || !enColumn || !header.problem.empty()) {
        Log::Write(where + " has no header naming the columns term, ko and en; no texts loaded");
        return;
    }
    // Turns the highest column index into a field count: the header "term,note,ko,en" uses columns
    // 0, 2 and 3, so a row needs 4 fields. Columns may come in any order, and further ones are
    // ignored.
    const size_t needed = std::max({*termColumn, *koColumn, *enColumn}) + 1;
    for (CsvRecord row; reader.Next(row);) {
        if (IsBlank(row)) continue;
        const std::string at = where + " line " + std::to_string(row.line) + ": ";
        if (!row.problem.empty()) {
            Log::Write(at + row.problem + "; row skipped");
        } else if (row.fields.size() < needed) {
            Log::Write(at + "too few fields; row skipped");
        } else if (row.fields[*termColumn].empty()) {
            Log::Write(at + "empty term; row skipped");
        } else if (!terms_
                        .emplace(row.fields[*termColumn],
                                 Texts{row.fields[*koColumn], row.fields[*enColumn]})
                        .second) {
            // emplace changes nothing when the term is already there and reports false, so the
            // texts of the earlier row stay.
            Log::Write(at + "term \"" + row.fields[*termColumn] + "\" repeated; first kept");
        }
    }
}

std::optional<std::string> Localization::Find(std::string_view term) const {
    const auto found = terms_.find(term);
    if (found == terms_.end()) return std::nullopt;
    const std::string& text =
        language_ == Language::Korean ? found->second.korean : found->second.english;
    // An empty text counts as missing; there is no fallback to the other language.
    if (text.empty()) return std::nullopt;
    return text;
}

Language Localization::SystemLanguage() { return FromLocale(LocaleFromEnvironment()); }

Language Localization::FromLocale(std::string_view locale) {
    const auto lower = [&](size_t i) {
        // The cast matters because std::tolower is undefined for negative values, which a plain
        // char can hold for non-ASCII bytes.
        return std::tolower(static_cast<unsigned char>(locale[i]));
    };
    // The size test has to come first, since `lower` indexes without a check. Case is ignored, so
    // "KO_kr" is Korean too.
    if (locale.size() < 2 || lower(0) != 'k' || lower(1) != 'o') return Language::English;
    // "ko" alone or followed by a territory, codeset or modifier; not "kok".
    const bool korean =
        locale.size() == 2 || std::string_view("_-.@").find(locale[2]) != std::string_view::npos;
    return korean ? Language::Korean : Language::English;
}

Language Localization::Choose(std::string_view overrideCode) {
    // Codes match exactly; anything else, such as "KO" or an empty override, falls through to the
    // system language.
    if (overrideCode == "ko") return Language::Korean;
    if (overrideCode == "en") return Language::English;
    return SystemLanguage();
}

std::string_view Localization::Name(Language language) {
    return language == Language::Korean ? "Korean" : "English";
}

}  // namespace dravel::platform
