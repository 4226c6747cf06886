// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/io/Localization.h"
#include "platform/io/Log.h"
#include "platform/io/ScratchDir.h"

namespace dravel::platform {
namespace {

// Byte order mark, CRLF line ends, a column order other than the usual, quoted
// commas, quotes and line breaks, and a term with no English text.
constexpr std::string_view kTable =
    "\xEF\xBB\xBF"
    "en,term,ko\r\n"
    "Stage,StageName_BTC,스테이지\r\n"
    "\"Sold {0}, charge {1}\",Exchange_Done,\"{0} 판매, 수수료 {1}\"\r\n"
    "\"Say \"\"hi\"\"\nthen go\",Multi,\"줄\n바꿈\"\r\n"
    ",KoreanOnly,한국어\r\n"
    "\r\n"
    "Last,NoLineEnd,마지막";

TEST(Localization, FindsTextsInTheCurrentLanguage) {
    LogCapture log;
    Localization table(Language::English);
    table.LoadText(kTable, "fixture");
    // The byte order mark, the blank row and the missing final line end are all accepted without a
    // message.
    EXPECT_TRUE(log.Lines().empty());
    // Five rows carry a term; the header and the blank row do not count.
    EXPECT_EQ(table.TermCount(), 5u);

    EXPECT_EQ(table.Find("StageName_BTC"), "Stage");
    EXPECT_EQ(table.Find("Exchange_Done"), "Sold {0}, charge {1}");
    // A doubled quote inside a quoted field stands for one quote, and the line break inside the
    // field is kept.
    EXPECT_EQ(table.Find("Multi"), "Say \"hi\"\nthen go");
    // An empty cell counts as no text, and the lookup does not fall back on the Korean one. The
    // term is still included in the count of 5.
    EXPECT_EQ(table.Find("KoreanOnly"), std::nullopt);
    EXPECT_EQ(table.Find("NoLineEnd"), "Last");
    EXPECT_EQ(table.Find("Unknown"), std::nullopt);

    // Both languages were loaded together, so switching needs no second load.
    table.SetLanguage(Language::Korean);
    EXPECT_EQ(table.Find("Exchange_Done"), "{0} 판매, 수수료 {1}");
    EXPECT_EQ(table.Find("Multi"), "줄\n바꿈");
    EXPECT_EQ(table.Find("KoreanOnly"), "한국어");
}

TEST(Localization, MalformedRowsAreLoggedAndSkippedTheRestLoads) {
    LogCapture log;
    Localization table(Language::English);
    table.LoadText(
        "term,ko,en\n"
        "Good_01,좋음,Good\n"
        "Stray,따옴\"표,Quo\"te\n"
        "After,\"닫힘\"x,Closed\n"
        "Short,짧음\n"
        ",빈,Empty term\n"
        "Good_01,다시,Again\n"
        "Good_02,좋음,\"Also, good\"\n"
        "Open,\"열림,Never closed\n"
        "Lost,잃음,Lost\n",
        "table.csv");

    EXPECT_EQ(table.Find("Good_01"), "Good");
    EXPECT_EQ(table.Find("Good_02"), "Also, good");
    for (const char* skipped : {"Stray", "After", "Short", "Open", "Lost"}) {
        EXPECT_EQ(table.Find(skipped), std::nullopt) << skipped;
    }
    EXPECT_EQ(table.TermCount(), 2u);
    const std::vector<std::string> expected = {
        "Localization: table.csv line 3: a quote inside an unquoted field or text after a closing "
        "quote; row skipped",
        "Localization: table.csv line 4: a quote inside an unquoted field or text after a closing "
        "quote; row skipped",
        "Localization: table.csv line 5: too few fields; row skipped",
        "Localization: table.csv line 6: empty term; row skipped",
        "Localization: table.csv line 7: term \"Good_01\" repeated; first kept",
        "Localization: table.csv line 9: a quoted field is never closed; row skipped",
    };
    // Comparing the whole list also fixes the order of the messages and rules out extra ones.
    EXPECT_EQ(log.Lines(), expected);
}

TEST(Localization, ATableWithoutItsHeaderLoadsNothing) {
    LogCapture log;
    Localization table(Language::English);
    // The header says kr where ko is required. One missing column rejects the whole table, even
    // though the English column is present.
    table.LoadText("term,kr,en\nA,가,A\n", "bad.csv");
    EXPECT_EQ(table.TermCount(), 0u);
    EXPECT_TRUE(log.Has(
        "Localization: bad.csv has no header naming the columns term, ko and en; no texts loaded"));
}

TEST(Localization, LoadsAFileAndKeepsItsTableWhenAFileIsMissing) {
    const test::ScratchDir dir;
    Localization table(Language::Korean);
    ASSERT_TRUE(table.LoadFile(dir.Write("localization.csv", "term,ko,en\nBTC,비트코인,BTC\n")));
    EXPECT_EQ(table.Find("BTC"), "비트코인");

    LogCapture log;
    // A failed load leaves the earlier table in place, so the Korean text is still found below.
    EXPECT_FALSE(table.LoadFile(dir / "missing.csv"));
    EXPECT_TRUE(log.HasPart("Localization: cannot read"));
    EXPECT_EQ(table.Find("BTC"), "비트코인");
}

TEST(Localization, KoreanLocalesChooseKoreanAndAllOthersEnglish) {
    const std::vector<std::pair<std::string_view, Language>> cases = {
        {"ko", Language::Korean},           {"ko_KR.UTF-8", Language::Korean},
        {"ko-KR", Language::Korean},        {"KO_KR", Language::Korean},
        {"ko.eucKR", Language::Korean},     {"kok_IN", Language::English},
        {"en_US.UTF-8", Language::English}, {"ja_JP", Language::English},
        {"C.UTF-8", Language::English},     {"C", Language::English},
        {"k", Language::English},           {"", Language::English},
    };
    // Letter case is ignored, and "ko" must be the whole language part, ended by _, - or . or by
    // the end of the string. So kok_IN is not Korean although it begins with the same letters.
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(Localization::FromLocale(locale), language) << locale;
    }
}

// Sets an environment variable for one scope and restores it after.
class ScopedEnv {
  public:
    // A null value removes the variable for the scope. The name is kept as a bare pointer, so it
    // must outlive the object, as a string literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because changing the environment may invalidate the pointer from
        // getenv.
        if (const char* old = getenv(name)) old_ = old;
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty optional means the variable was not set before, so it is removed again rather than
    // set to an empty string.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    // A copy would restore the variable a second time, possibly after a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Localization, TheSystemLocaleFollowsPosixPrecedenceAndTheOverrideWins) {
    // Both are cleared first because they outrank LANG, and the machine running the test may have
    // them set.
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", "ko_KR.UTF-8");
    EXPECT_EQ(Localization::SystemLanguage(), Language::Korean);
    EXPECT_EQ(Localization::Choose(""), Language::Korean);
    EXPECT_EQ(Localization::Choose("en"), Language::English);
    {
        // LC_MESSAGES outranks LANG, and LC_ALL, set two lines below, outranks both. Leaving the
        // block unsets the two again, so LANG decides once more.
        ScopedEnv messagesEnglish("LC_MESSAGES", "en_US.UTF-8");
        EXPECT_EQ(Localization::SystemLanguage(), Language::English);
        ScopedEnv allKorean("LC_ALL", "ko_KR.UTF-8");
        EXPECT_EQ(Localization::SystemLanguage(), Language::Korean);
    }
    ScopedEnv english("LANG", "C.UTF-8");
    EXPECT_EQ(Localization::Choose(""), Language::English);
    // The explicit choice gives Korean although the locale now leads to English.
    EXPECT_EQ(Localization::Choose("ko"), Language::Korean);
    EXPECT_EQ(Localization::Name(Language::Korean), "Korean");
    EXPECT_EQ(Localization::Name(Language::English), "English");
}

}  // namespace
}  // namespace dravel::platform
