/*
 * Pins down the text form of save records: how numbers and strings are written, how whole records
 * are written and read back, and what becomes of text that is odd or broken. It goes from the
 * small parts to the large, first FloatText and DoubleText, then JsonTextWriter, then
 * WriteRecordJson and ReadRecordJson with SaveManager on top. Broken syntax makes a record
 * unreadable, while members of the wrong shape are dropped with a warning and the rest is kept.
 * The expected texts are exact, so a change of notation or order fails here.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "save/FloatText.h"
#include "save/JsonTextWriter.h"
#include "save/RecordJson.h"
#include "save/SaveManager.h"

namespace crownfield {
namespace {

struct FloatCase {
    float value;
    const char* text;
};

// GoogleTest finds this through the type's namespace and shows the text in place of raw bytes.
void PrintTo(const FloatCase& c, std::ostream* out) {
    *out << "\"" << c.text << "\"";
}

class FloatTextTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatTextTest, IsTheShortestRoundTripTextInTheSaveFormat) {
    const FloatCase& c = GetParam();
    EXPECT_EQ(FloatText(c.value), c.text);
    // Whatever the notation, the text reads back to the very same float.
    EXPECT_EQ(std::strtof(c.text, nullptr), c.value) << c.text;
}

// The table covers both sides of each switch of notation: 12345678 is still written out while
// 123456789 is not, and 0.0001 stays plain while 0.00001 becomes 1E-05. Exponents have a sign and
// at least two digits.
INSTANTIATE_TEST_SUITE_P(
    Values, FloatTextTest,
    ::testing::Values(FloatCase{12.0f, "12.0"}, FloatCase{0.1f, "0.1"}, FloatCase{3e9f, "3E+09"},
                      FloatCase{1.5f, "1.5"}, FloatCase{-2.0f, "-2.0"}, FloatCase{0.0f, "0.0"},
                      FloatCase{-0.0f, "-0.0"}, FloatCase{100.0f, "100.0"}, FloatCase{1e7f, "1E+07"},
                      FloatCase{1234567.0f, "1234567.0"}, FloatCase{12345678.0f, "12345678.0"},
                      FloatCase{123456789.0f, "1.2345679E+08"}, FloatCase{16777216.0f, "16777216.0"},
                      FloatCase{0.0001f, "0.0001"}, FloatCase{0.00001f, "1E-05"},
                      FloatCase{-0.00012345f, "-0.00012345"}, FloatCase{0.33333334f, "0.33333334"},
                      FloatCase{1.0f / 3.0f, "0.33333334"}, FloatCase{FLT_MAX, "3.4028235E+38"},
                      FloatCase{FLT_MIN, "1.1754944E-38"}, FloatCase{1e-45f, "1E-45"},
                      FloatCase{-7.25e20f, "-7.25E+20"}));

// Whole floats below ten million (amounts, counts) are written as their digits and ".0", the sign of a
// negative zero kept; from ten million on the general rule decides.
TEST(FloatText, WholeNumbersBelowTenMillionAreTheirDigits) {
    // The fixed numbers sit where the count of digits changes and around 8388608, from which on a
    // float has no fraction. All of them, and those added below, are under 2^24, so the conversion
    // to float is exact.
    std::vector<int32_t> numbers{0, 1, 9, 10, 99, 100, 65536, 999999, 1000000, 8388607, 8388608, 9999999};
    // Adds about a thousand numbers spread over the whole range.
    for (int32_t n = 3; n < 10000000; n += 9973)
        numbers.push_back(n);
    for (int32_t n : numbers) {
        EXPECT_EQ(FloatText(static_cast<float>(n)), std::to_string(n) + ".0");
        // The integer -0 is plain 0 and loses its sign, so negative zero needs its own check
        // below.
        if (n != 0) {
            EXPECT_EQ(FloatText(static_cast<float>(-n)), "-" + std::to_string(n) + ".0");
        }
    }
    EXPECT_EQ(FloatText(-0.0f), "-0.0");
    EXPECT_EQ(FloatText(10000000.0f), "1E+07");
    // Every one of its eight digits counts, so it is written out, while the round 10000000 above
    // takes the exponent form.
    EXPECT_EQ(FloatText(10000001.0f), "10000001.0");
    EXPECT_EQ(FloatText(-3e7f), "-3E+07");
    // A fraction just above a large whole number must not be cut off by the rule for whole
    // numbers.
    EXPECT_EQ(FloatText(4194304.5f), "4194304.5");
}

TEST(DoubleText, SwitchesToTheExponentFormOnlyPastFifteenDigits) {
    EXPECT_EQ(DoubleText(0.1), "0.1");
    // The same number as a float is written 3E+09; a double stays plain up to the fifteen digits
    // of 1e14.
    EXPECT_EQ(DoubleText(3e9), "3000000000.0");
    EXPECT_EQ(DoubleText(1e14), "100000000000000.0");
    EXPECT_EQ(DoubleText(1e15), "1E+15");
    EXPECT_EQ(DoubleText(12.5), "12.5");
}

// The writer appends to the string it is given. It is a temporary, gone before the text is
// returned.
std::string WrittenValue(const SaveValue& value) {
    std::string text;
    JsonTextWriter(text).Value(value);
    return text;
}

TEST(JsonTextWriter, WritesEachKindOfValueInTheSaveFormat) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // JSON has no literal for NaN or the infinities, so they are written as quoted strings.
    EXPECT_EQ(WrittenValue(std::numeric_limits<float>::quiet_NaN()), "\"NaN\"");
    EXPECT_EQ(WrittenValue(inf), "\"Infinity\"");
    EXPECT_EQ(WrittenValue(-inf), "\"-Infinity\"");
    EXPECT_EQ(WrittenValue(std::numeric_limits<double>::quiet_NaN()), "\"NaN\"");
    EXPECT_EQ(WrittenValue(std::int32_t{-42}), "-42");
    EXPECT_EQ(WrittenValue(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(WrittenValue(true), "true");
    EXPECT_EQ(WrittenValue(false), "false");
    EXPECT_EQ(WrittenValue(SaveValue{}), "null");
    EXPECT_EQ(WrittenValue(std::string("say \"hi\"\\\n\t\x01")), "\"say \\\"hi\\\"\\\\\\n\\t\\u0001\"");
    // Characters of several UTF-8 bytes pass through unescaped.
    EXPECT_EQ(WrittenValue(std::string("K\xc3\xb6nig \xe2\x82\xac")), "\"K\xc3\xb6nig \xe2\x82\xac\"");
    // Long plain runs are copied a word at a time; what follows them is still escaped.
    EXPECT_EQ(WrittenValue(std::string("a plain run longer than two words, then \"quotes\"\x1f")),
              "\"a plain run longer than two words, then \\\"quotes\\\"\\u001f\"");
    // The backslash is the ninth byte, right behind eight plain ones.
    EXPECT_EQ(WrittenValue(std::string("eight by\\tes")), "\"eight by\\\\tes\"");
}

// Short keys and strings are checked and copied a word at a time, the last bytes as a word that overlaps
// the one before: a byte to escape is found at every place of every length around the word size.
TEST(JsonTextWriter, EscapesAByteAtAnyPlaceOfAShortKeyOrString) {
    for (size_t length : {1u, 2u, 7u, 8u, 9u, 15u, 16u, 17u, 36u}) {
        for (size_t at = 0; at < length; ++at) {
            for (char special : {'"', '\\', '\x1f'}) {
                std::string text(length, 'a');
                text[at] = special;
                const std::string escaped = special == '\x1f' ? "\\u001f" : std::string{'\\', special};
                const std::string expected = "\"" + text.substr(0, at) + escaped + text.substr(at + 1) + "\"";
                std::string keyed;
                {
                    // The block ends the writer's life before its output is compared.
                    JsonTextWriter writer(keyed);
                    writer.Key(text);
                    writer.String(text);
                }
                // The key and the value must be escaped alike, with the colon added by Key. ASSERT
                // stops at the first mismatch instead of reporting hundreds.
                ASSERT_EQ(keyed, expected + ":" + expected) << "length " << length << ", at " << at;
            }
        }
    }
}

TEST(JsonTextWriter, ReplacesBytesThatAreNotUtf8SoTheRecordStillReads) {
    SaveData record;
    // 0xff never occurs in UTF-8, and 0xc3 opens a two-byte character that is cut off here. Each
    // becomes one replacement character.
    record.entities.GetOrAdd("bad\xff id").SetValue("k\xc3", 1);
    const std::string text = WriteRecordJson(record);
    EXPECT_EQ(text, "{\"entities\":{\"bad\\ufffd id\":{\"data\":{\"k\\ufffd\":1}}}}");
    SaveData read;
    EXPECT_TRUE(ReadRecordJson(text, read).readable);
    // The entry comes back under the changed id, with the replacement character as its three UTF-8
    // bytes.
    EXPECT_TRUE(read.entities.Contains("bad\xef\xbf\xbd id"));
}

TEST(RecordText, IsCompactJsonInMapOrder) {
    SaveData record;
    // This reference is used again after two more entries were added, so the map must not move its
    // values as it grows.
    SavedEntityData& kingdom = record.entities.GetOrAdd("6f1c2a3b-0000-4000-8000-00000000000b");
    kingdom.SetValue("money_amount", 12.0f);
    kingdom.SetValue("captured", true);
    kingdom.SetValue("money_level", 3);
    record.entities.GetOrAdd("empty");
    record.entities.GetOrAdd("a").SetValue("build_paid", 0.1f);
    kingdom.SetValue("money_amount", 3e9f);  // replaced in place: keeps its position

    EXPECT_EQ(WriteRecordJson(record),
              "{\"entities\":{\"6f1c2a3b-0000-4000-8000-00000000000b\":{\"data\":{\"money_amount\":3E+09,"
              "\"captured\":true,\"money_level\":3}},\"empty\":{\"data\":{}},\"a\":{\"data\":{\"build_paid\":"
              "0.1}}}}");
}

TEST(RecordText, EmptyMissingAndDeveloperRecords) {
    SaveData empty;
    CheatsSaveData cheats;
    cheats.valid = true;
    EXPECT_EQ(SaveManager<SaveData>::ToJson(&empty), "{\"entities\":{}}");
    // A null record gives an empty object without "entities". The type is spelled out because it
    // cannot be deduced from nullptr.
    EXPECT_EQ(SaveManager<SaveData>::ToJson<SaveData>(nullptr), "{}");
    EXPECT_EQ(SaveManager<SaveData>::ToJson(&cheats), "{\"valid\":true}");
}

TEST(RecordText, ReadsBackIntoTheSameTextAndValues) {
    SaveData record;
    SavedEntityData& entry = record.entities.GetOrAdd("hero");
    entry.SetValue("xp", 12.0f);
    entry.SetValue("level", 7);
    entry.SetValue("speed", 2.5f);
    entry.SetValue("is_dead", true);
    // Is written as the string "NaN" and must still read as a float NaN.
    entry.SetValue("odd", std::numeric_limits<float>::quiet_NaN());
    record.entities.GetOrAdd("z-last").SetValue("unlocked", false);
    const std::string text = WriteRecordJson(record);

    auto read = SaveManager<SaveData>::FromJson<SaveData>(text);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(WriteRecordJson(*read), text);
    SaveData again;
    // Nothing may be counted as dropped for a text the game wrote itself.
    EXPECT_EQ(ReadRecordJson(text, again).dropped, 0);
    const SavedEntityData& hero = *read->entities.Find("hero");
    // Loaded numbers are 64-bit integers and doubles until their owner writes them again.
    EXPECT_TRUE(std::holds_alternative<double>(*hero.data.Find("xp")));
    // The text decides the type: 7 becomes an integer, while 12.0 with its point becomes a double.
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(*hero.data.Find("level")));
    // The type of the fallback picks the type of the result, so the same entry can be read as a
    // float or as an integer.
    EXPECT_EQ(hero.GetValue("xp", 0.0f), 12.0f);
    EXPECT_EQ(hero.GetValue("xp", 0), 12);
    EXPECT_EQ(hero.GetValue("level", 0.0f), 7.0f);
    EXPECT_EQ(hero.GetValue("speed", 0), 2);  // ties go to the even neighbour
    // The fallback is the opposite of the saved value, so an entry that was not found would fail
    // the check.
    EXPECT_TRUE(hero.GetValue("is_dead", false));
    EXPECT_TRUE(std::isnan(hero.GetValue("odd", 0.0f)));
    EXPECT_FALSE(read->entities.Find("z-last")->GetValue("unlocked", true));
}

TEST(RecordText, KeepsTheOrderOfTheTextAndTheLastOfRepeatedMembers) {
    SaveData read;
    // The second "b" replaces the first as a whole, so "x" and "y" are gone, but it keeps the
    // first one's place ahead of "a".
    ASSERT_TRUE(ReadRecordJson(R"({"entities":{"b":{"data":{"y":1,"x":2,"y":3}},"a":{"data":{}},)"
                               R"("b":{"data":{"z":"text"}}}})",
                               read)
                    .readable);
    EXPECT_EQ(WriteRecordJson(read), R"({"entities":{"b":{"data":{"z":"text"}},"a":{"data":{}}}})");
    // "y" before "x" is not alphabetical, so a map that sorts its keys would fail.
    SaveData ordered;
    ASSERT_TRUE(ReadRecordJson(R"({"entities":{"b":{"data":{"y":1,"x":2}}}})", ordered).readable);
    EXPECT_EQ(WriteRecordJson(ordered), R"({"entities":{"b":{"data":{"y":1,"x":2}}}})");
}

struct OddRecordCase {
    const char* name;
    const char* text;
    const char* written;  // the record as read, written again
    const char* logged;   // part of the warning
};

void PrintTo(const OddRecordCase& c, std::ostream* out) {
    *out << c.name;
}

class OddRecordTest : public ::testing::TestWithParam<OddRecordCase> {};

TEST_P(OddRecordTest, WrongOrMissingMembersReadAsEmptyWithALogLine) {
    const OddRecordCase& c = GetParam();
    engine::LogCapture log;
    SaveData read;
    const RecordReadResult result = ReadRecordJson(c.text, read);
    // The text is valid JSON, so a member of the wrong shape does not make the record unreadable.
    ASSERT_TRUE(result.readable);
    EXPECT_EQ(WriteRecordJson(read), c.written);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged));
    // What a save would not write back is counted, so the loader can keep the text.
    EXPECT_GE(result.dropped, 1);
}

// The loss stays as small as possible: a nested "k" goes but its neighbour "j" is kept, and an
// entry that is a mere number stays as an empty entry. The last argument names each test after its
// case, so the names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Members, OddRecordTest,
    ::testing::Values(
        OddRecordCase{"EntitiesNotAnObject", R"({"entities":[1,2]})", R"({"entities":{}})",
                      "\"entities\" is not an object"},
        OddRecordCase{"EntitiesAScalar", R"({"entities":5})", R"({"entities":{}})",
                      "\"entities\" is not an object"},
        OddRecordCase{"NoEntities", R"({"other":{"a":1}})", R"({"entities":{}})", "has no \"entities\""},
        OddRecordCase{"EntryWithoutData", R"({"entities":{"a":{"nodata":{"k":1}},"b":{"data":{"k":2}}}})",
                      R"({"entities":{"a":{"data":{}},"b":{"data":{"k":2}}}})",
                      "entry \"a\" has no \"data\""},
        OddRecordCase{"DataNotAnObject", R"({"entities":{"a":{"data":[1]}}})",
                      R"({"entities":{"a":{"data":{}}}})", "\"data\" of entry \"a\" is not an object"},
        OddRecordCase{"EntryAScalar", R"({"entities":{"a":7,"b":{"data":{}}}})",
                      R"({"entities":{"a":{"data":{}},"b":{"data":{}}}})", "entry \"a\" is not an object"},
        OddRecordCase{"NestedValue", R"({"entities":{"a":{"data":{"k":{"x":[1]},"j":2}}}})",
                      R"({"entities":{"a":{"data":{"j":2}}}})", "\"k\" of entry \"a\" is not a simple value"},
        OddRecordCase{"UnknownMemberOfTheRecord", R"({"entities":{},"version":[2]})", R"({"entities":{}})",
                      "member \"version\" is unknown"},
        OddRecordCase{"UnknownMemberOfAnEntry", R"({"entities":{"a":{"data":{},"note":"x"}}})",
                      R"({"entities":{"a":{"data":{}}}})", "member \"note\" of entry \"a\" is unknown"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordText, TextThatIsNoRecordIsUnreadable) {
    // Besides broken syntax this covers valid JSON whose outermost value is not an object, and
    // text after the end of the object.
    for (const char* text :
         {"", "{", "{\"entities\":{}} trailing", "[1]", "5", "\"text\"", "{\"entities\":{\"a\":}}"}) {
        SaveData read;
        const RecordReadResult result = ReadRecordJson(text, read);
        EXPECT_FALSE(result.readable) << text;
        EXPECT_FALSE(result.error.empty()) << text;
    }
    // FromJson reports unreadable text as a null pointer, where ReadRecordJson fills in the
    // result.
    EXPECT_EQ(SaveManager<SaveData>::FromJson<SaveData>("{oops"), nullptr);
    EXPECT_EQ(SaveManager<SaveData>::FromJson<SaveData>(""), nullptr);
}

TEST(RecordText, DeveloperRecordReadsItsFlag) {
    CheatsSaveData on;
    // The extra member does not stop the flag from being read.
    ASSERT_TRUE(ReadRecordJson(R"({"valid":true,"extra":1})", on).readable);
    EXPECT_TRUE(on.valid);

    engine::LogCapture log;
    CheatsSaveData odd;
    ASSERT_TRUE(ReadRecordJson(R"({"valid":"yes"})", odd).readable);
    // A string is not taken for a boolean: the flag stays false and a warning is logged.
    EXPECT_FALSE(odd.valid);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"valid\""));

    CheatsSaveData broken;
    EXPECT_FALSE(ReadRecordJson("[true]", broken).readable);
}

// Numbers beyond the double range end the read like any other syntax error, in both readers.
TEST(RecordText, ANumberBeyondTheDoubleRangeMakesTheTextUnreadable) {
    // The largest double is about 1.8e308, so 1e309 does not fit.
    SaveData record;
    const RecordReadResult game = ReadRecordJson(R"({"entities":{"a":{"data":{"xp":1e309}}}})", record);
    EXPECT_FALSE(game.readable);
    // The error quotes the number, which helps to find it in the text.
    EXPECT_NE(game.error.find("1e309"), std::string::npos) << game.error;
    CheatsSaveData developer;
    // The number sits in a member this record has no use for, and still the read fails.
    const RecordReadResult cheats = ReadRecordJson(R"({"valid":true,"n":1e309})", developer);
    EXPECT_FALSE(cheats.readable);
    EXPECT_NE(cheats.error.find("1e309"), std::string::npos) << cheats.error;
}

}  // namespace
}  // namespace crownfield
