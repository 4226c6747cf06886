// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "platform/io/EnumNames.h"
#include "platform/io/JsonReader.h"
#include "platform/io/JsonWriter.h"

namespace dravel::platform {
namespace {

// Runs the JSON writer and reader over two sample records and one enumeration. Each record lists
// its members in Fields(), pairing a JSON name with a pointer to member, while EnumNamesOf
// supplies the names for Shade. ToJson turns a record into text and FromJson turns text back into
// an optional record, with an overload that also reports an error. The tests fix the exact text
// written, the round trip, what the reader tolerates, and the message for each kind of refusal.
enum class Shade : std::int32_t { Light = 0, Dark = 1 };
constexpr std::array<EnumName<Shade>, 2> kShadeNames{
    {{Shade::Light, "Light"}, {Shade::Dark, "Dark"}}};
// The parameter's type selects this overload and its value is unused. The span stays valid because
// it views an array at namespace scope.
constexpr std::span<const EnumName<Shade>> EnumNamesOf(Shade) { return kShadeNames; }

struct Inner {
    std::int32_t Count = 0;
    std::optional<std::string> Label;

    bool operator==(const Inner&) const = default;
    // The names are the JSON member names, and their order is the order in the written text. A new
    // member must be listed here to take part.
    static constexpr auto Fields() {
        return std::tuple{Field{"Count", &Inner::Count}, Field{"Label", &Inner::Label}};
    }
};

// One field of every kind the records use.
struct Sample {
    std::string Text;
    std::optional<std::string> Maybe;
    bool Flag = false;
    // The non-zero default shows in the text expected for an untouched Sample.
    std::int32_t Small = 7;
    std::int64_t Big = 0;
    double Real = 0.0;
    float Single = 0.0f;
    Shade Tone = Shade::Light;
    std::vector<std::int32_t> Numbers;
    std::vector<Inner> Items;
    Inner Nested;
    std::optional<Inner> Extra;

    // Compares all members, so the reader tests can check a whole record at once.
    bool operator==(const Sample&) const = default;
    static constexpr auto Fields() {
        return std::tuple{Field{"Text", &Sample::Text},       Field{"Maybe", &Sample::Maybe},
                          Field{"Flag", &Sample::Flag},       Field{"Small", &Sample::Small},
                          Field{"Big", &Sample::Big},         Field{"Real", &Sample::Real},
                          Field{"Single", &Sample::Single},   Field{"Tone", &Sample::Tone},
                          Field{"Numbers", &Sample::Numbers}, Field{"Items", &Sample::Items},
                          Field{"Nested", &Sample::Nested},   Field{"Extra", &Sample::Extra}};
    }
};

// The writer adds the surrounding quotes itself, so the expected strings include them.
std::string Escaped(std::string_view text) {
    JsonWriter writer;
    writer.String(text);
    return writer.Text();
}

TEST(JsonWriter, WritesEveryFieldInOrderWithoutWhiteSpace) {
    // An empty optional is written as null and an empty vector as [], so no member is left out.
    EXPECT_EQ(ToJson(Sample{}),
              R"({"Text":"","Maybe":null,"Flag":false,"Small":7,"Big":0,"Real":0,"Single":0,)"
              R"("Tone":"Light","Numbers":[],"Items":[],"Nested":{"Count":0,"Label":null},)"
              R"("Extra":null})");

    Sample full;
    full.Text = "a";
    full.Maybe = "b";
    full.Flag = true;
    full.Small = -3;
    // The lowest 64-bit value has a magnitude that its own type cannot hold, so a writer that
    // negates first would fail here.
    full.Big = std::numeric_limits<std::int64_t>::min();
    // Expected back as plain 0.1, not as the longer decimal expansion of the nearest double.
    full.Real = 0.1;
    full.Single = 1.5f;
    full.Tone = Shade::Dark;
    full.Numbers = {1, 2};
    full.Items = {Inner{1, "x"}, Inner{2, std::nullopt}};
    full.Extra = Inner{3, "y"};
    EXPECT_EQ(ToJson(full),
              R"({"Text":"a","Maybe":"b","Flag":true,"Small":-3,"Big":-9223372036854775808,)"
              R"("Real":0.1,"Single":1.5,"Tone":"Dark","Numbers":[1,2],)"
              R"("Items":[{"Count":1,"Label":"x"},{"Count":2,"Label":null}],)"
              R"("Nested":{"Count":0,"Label":null},"Extra":{"Count":3,"Label":"y"}})");
}

TEST(JsonWriter, WritesNumbersThatAreNotFiniteAsNullAndUnknownEnumValuesAsNumbers) {
    Sample sample;
    // JSON has no spelling for infinity, so the value is lost and becomes null.
    sample.Real = std::numeric_limits<double>::infinity();
    // The cast is well defined because Shade has a fixed underlying type. With no name for 9, the
    // writer falls back on the number.
    sample.Tone = static_cast<Shade>(9);
    const std::string json = ToJson(sample);
    EXPECT_NE(json.find(R"("Real":null)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("Tone":9)"), std::string::npos) << json;
}

TEST(JsonWriter, EscapesExactlyTheStoredForm) {
    const struct {
        // A view can carry a NUL byte, but that case must give its length of 3, or the literal
        // would end at the first byte.
        std::string_view input;
        std::string_view expected;
    } cases[] = {
        {"plain text 123", R"("plain text 123")"},
        {"\"", R"("\"")"},
        {"\\", R"("\\")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {std::string_view("\0\x01\x1F", 3), R"("\u0000\u0001\u001F")"},
        {"\x7F", R"("\u007F")"},
        {"<b>&'/", R"("\u003Cb>&'/")"},
        {"~ ", R"("~ ")"},
        {"\xC3\xA9", R"("\u00E9")"},                  // é
        {"\xEA\xB0\x80", R"("\uAC00")"},              // 가
        {"\xEF\xBF\xBF", R"("\uFFFF")"},              // last of the basic plane
        {"\xF0\x9F\x98\x80", R"("\uD83D\uDE00")"},    // U+1F600 as a surrogate pair
        {"\xF4\x8F\xBF\xBF", R"("\uDBFF\uDFFF")"},    // U+10FFFF
        {"\xFF", R"("\uFFFD")"},                      // no lead byte
        {"\xE2\x82", R"("\uFFFD\uFFFD")"},            // cut short
        {"\xC0\xAF", R"("\uFFFD\uFFFD")"},            // overlong
        {"\xED\xA0\x80", R"("\uFFFD\uFFFD\uFFFD")"},  // an encoded surrogate
        {"a\xE2\x82z", R"("a\uFFFD\uFFFDz")"},        // recovers after a bad sequence
    };
    for (const auto& c : cases) EXPECT_EQ(Escaped(c.input), c.expected) << c.expected;
}

TEST(JsonReader, ReadsBackWhatTheWriterWrote) {
    Sample sample;
    sample.Text = "\"quoted\" \\ <tag>\n\t\xEA\xB4\x91\xEB\xB6\x80 \xF0\x9F\x98\x80 \x01";
    // A set but empty string must come back as set, not as the null that stands for an empty
    // optional.
    sample.Maybe = "";
    sample.Flag = true;
    sample.Small = std::numeric_limits<std::int32_t>::min();
    sample.Big = std::numeric_limits<std::int64_t>::max();
    // Neither this value nor 0.1f is exact in decimal, so equality below requires the writer to
    // give enough digits to restore the same bits.
    sample.Real = 1.0 / 3.0;
    sample.Single = 0.1f;
    sample.Tone = Shade::Dark;
    sample.Numbers = {-1, 0, 2147483647};
    sample.Items = {Inner{5, "five"}};
    sample.Nested = Inner{6, std::nullopt};
    sample.Extra = Inner{7, "seven"};
    EXPECT_EQ(FromJson<Sample>(ToJson(sample)), sample);
}

TEST(JsonReader, TakesAnyMemberOrderIgnoresUnknownMembersAndKeepsDefaultsForMissingOnes) {
    const std::string text = R"(
        { "Extra" : { "Label" : "late", "Count" : 2 },
          "Unknown" : { "deep" : [1, {"x": null}] },
          "Tone" : 1,
          "Items" : [ {"Count": 1, "More": true}, null ],
          "Text" : "t",
          "Maybe" : null,
          "Small" : 2.0 } )";
    std::string error;
    const std::optional<Sample> sample = FromJson<Sample>(text, error);
    // Stops before the optional is dereferenced and shows the reader's message.
    ASSERT_TRUE(sample) << error;
    Sample expected;
    expected.Text = "t";
    // Written as 2.0 in the text: a number with a decimal point is accepted for an integer as long
    // as it has no fractional part.
    expected.Small = 2;
    expected.Tone = Shade::Dark;
    // A null array element still takes its place, as an Inner with default values. The unknown
    // member More in the first element is ignored.
    expected.Items = {Inner{1, std::nullopt}, Inner{}};
    expected.Extra = Inner{2, "late"};
    EXPECT_EQ(*sample, expected);
}

TEST(JsonReader, TakesEnumerationsByNameOrNumber) {
    EXPECT_EQ(FromJson<Sample>(R"({"Tone":"Dark"})")->Tone, Shade::Dark);
    EXPECT_EQ(FromJson<Sample>(R"({"Tone":1})")->Tone, Shade::Dark);
    EXPECT_EQ(FromJson<Sample>(R"({"Tone":0})")->Tone, Shade::Light);
}

TEST(JsonReader, RefusesTextThatIsNotTheRecordAndSaysWhere) {
    const struct {
        std::string_view text;
        // Text that is not JSON gets one general message. A mismatch names the path to the value,
        // with array positions counted from zero, so Items[1].Count is in the second element.
        std::string_view error;
    } cases[] = {
        {"", "not valid JSON"},
        {"{", "not valid JSON"},
        {"{} x", "not valid JSON"},
        {"{'Text':1}", "not valid JSON"},
        {"[]", "expected an object"},
        {R"({"Small":"5"})", "Small: expected a 32-bit integer"},
        {R"({"Small":1.5})", "Small: expected a 32-bit integer"},
        {R"({"Small":2147483648})", "Small: expected a 32-bit integer"},
        {R"({"Big":9223372036854775808})", "Big: expected a 64-bit integer"},
        {R"({"Flag":1})", "Flag: expected true or false"},
        {R"({"Text":5})", "Text: expected a string"},
        {R"({"Real":"0.5"})", "Real: expected a number"},
        {R"({"Single":1e300})", "Single: number too large"},
        {R"({"Tone":"dark"})", "Tone: not a member of the enumeration"},
        {R"({"Tone":2})", "Tone: not a member of the enumeration"},
        {R"({"Tone":true})", "Tone: expected an enumeration name or number"},
        {R"({"Numbers":{}})", "Numbers: expected an array"},
        {R"({"Nested":5})", "Nested: expected an object"},
        {R"({"Items":[{"Count":1},{"Count":"x"}]})", "Items[1].Count: expected a 32-bit integer"},
        {R"({"Extra":{"Label":[]}})", "Extra.Label: expected a string"},
    };
    // The integer cases sit one past the limits: 2147483648 and 9223372036854775808. Tone 2 is
    // refused although the writer emits unknown values as numbers, so a record holding such a
    // value cannot be read back.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(FromJson<Sample>(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(EnumNames, MapsMembersToNamesAndBack) {
    EXPECT_EQ(EnumToName(Shade::Dark), "Dark");
    // An unlisted value gives no name, which is the case where the writer uses the number instead.
    EXPECT_EQ(EnumToName(static_cast<Shade>(5)), std::nullopt);
    EXPECT_EQ(EnumFromName<Shade>("Light"), Shade::Light);
    // Names match by exact case, in line with the refusal of "dark" by the reader.
    EXPECT_EQ(EnumFromName<Shade>("light"), std::nullopt);
    EXPECT_EQ(EnumFromNumber<Shade>(1), Shade::Dark);
    EXPECT_EQ(EnumFromNumber<Shade>(-1), std::nullopt);
}

}  // namespace
}  // namespace dravel::platform
