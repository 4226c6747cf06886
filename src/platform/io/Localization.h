// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The localisation table: every text the player reads, by term, in Korean and
// English, from "assets/localization.csv" (UTF-8, RFC 4180 quoting, a header
// naming the columns term, ko and en). The language follows the system's:
// Korean when the locale (LC_ALL, else LC_MESSAGES, else LANG) is Korean,
// English otherwise; a settings override ("ko" or "en") wins. Malformed rows
// are logged and skipped; the rest of the table still loads.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace dravel::platform {

enum class Language { Korean, English };

class Localization {
  public:
    explicit Localization(Language language = SystemLanguage()) : language_(language) {}

    // "<asset dir>/localization.csv".
    static std::filesystem::path DefaultFile();

    // Replaces the table with the file's rows; false, with a log line and the
    // table unchanged, when the file cannot be read.
    bool LoadFile(const std::filesystem::path& file);
    // Replaces the table with the rows of `csv`; `source` names it in log lines.
    void LoadText(std::string_view csv, std::string_view source);

    Language GetLanguage() const { return language_; }
    void SetLanguage(Language language) { language_ = language; }

    // The term's text in the current language; none when the term is missing
    // or its text is empty.
    std::optional<std::string> Find(std::string_view term) const;
    size_t TermCount() const { return terms_.size(); }

    // The language of the system locale.
    static Language SystemLanguage();
    // Korean for locales such as "ko", "ko_KR.UTF-8" or "ko-KR"; English otherwise.
    static Language FromLocale(std::string_view locale);
    // The override "ko" or "en" when given, the system language otherwise.
    static Language Choose(std::string_view overrideCode);
    // "Korean" or "English", as the device reports its language.
    static std::string_view Name(Language language);

  private:
    struct Texts {
        std::string korean;
        std::string english;
    };

    std::map<std::string, Texts, std::less<>> terms_;
    Language language_;
};

}  // namespace dravel::platform
