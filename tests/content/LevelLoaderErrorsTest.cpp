/*
 * Checks how LevelLoader turns level JSON into either a level or a list of errors, and what
 * happens to an object that is valid in the file but lands outside the world. The table test loads
 * each bad text through LoadWithTestKinds() and compares the error lines with the expected ones,
 * word for word, so a reworded loader message has to be changed here too. The separate tests cover
 * broken JSON, a file that must load, a level built in an engine, and the registry that maps a
 * kind to its builder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "TestKinds.h"
#include "content/LevelLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/LogCapture.h"

namespace crownfield {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

std::vector<std::string> ErrorLines(const LevelLoadResult& result) {
    std::vector<std::string> lines;
    for (const LevelError& error : result.errors)
        lines.push_back(error.ToString());
    return lines;
}

LevelLoadResult LoadWithTestKinds(const std::string& text) {
    // Made afresh for each call, so a kind registered for one case can't reach another.
    KindRegistry kinds = testing::TestKinds();
    return LevelLoader(kinds).LoadText(text);
}

// A sign with every required field, for cases that spoil one of them.
std::string Sign(const std::string& fields) {
    // A non-empty argument replaces this whole list and nothing is merged, so a case has to repeat
    // the fields it keeps. The sign is the only entry of its section, which is why the expected
    // paths start with signs[0].
    std::string complete = R"("kind": "sign", "text": "Welcome", "size": 1, "position": [0, 0, 0], )"
                           R"("color": "#ffffff", "frame": {"width": 2})";
    return R"({"signs": [{)" + (fields.empty() ? complete : fields) + "}]}";
}

// A plot with `depth` generations of single children below it.
std::string NestedPlots(int depth) {
    // The first loop opens a plot and its children array on each pass and the second closes both,
    // so the two must run equally often. They make depth + 1 plots, and the innermost array is
    // empty: NestedPlots(1) gives p0 holding p1. Numbered ids keep duplicate-id errors out of the
    // result.
    std::string level = R"({"tiles": [)";
    for (int i = 0; i <= depth; ++i)
        level += R"({"kind": "plot", "id": "p)" + std::to_string(i) + R"(", "children": [)";
    for (int i = 0; i <= depth; ++i)
        level += "]}";
    return level + "]}";
}

// The path of the "children" field of the plot `depth` generations down.
std::string NestedChildrenPath(int depth) {
    // Depth 0 gives tiles[0].children, and depth 2 gives
    // tiles[0].children[0].children[0].children. Index 0 fits throughout because NestedPlots()
    // never gives a plot a second child.
    std::string path = "tiles[0]";
    for (int i = 0; i < depth; ++i)
        path += ".children[0]";
    // The case that uses this path spells out "32 levels" in its message, while the path follows
    // LevelLoader::kMaxChildDepth. Changing the limit means checking that text as well.
    return path + ".children";
}

struct ErrorCase {
    // Also serves as the GoogleTest name of the case, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    // Raw JSON text, so a case can hold numbers that no float can. 1e309 is beyond a double and
    // stops the parser for the whole file, while -1e300 still fits a double and is refused at its
    // own field.
    std::string level;
    std::vector<std::string> expected;
};

// GoogleTest finds this overload through the namespace of ErrorCase, so it has to stay in that
// namespace. Without it, GoogleTest would print the parameter as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelLoaderErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(LevelLoaderErrors, ReportsExactlyTheseErrors) {
    const ErrorCase& c = GetParam();
    LevelLoadResult result = LoadWithTestKinds(c.level);
    EXPECT_FALSE(result.Succeeded());
    // A single error withholds the whole level, even when its other entries are good.
    EXPECT_EQ(result.level, nullptr);
    // An extra, absent or swapped line fails the case. The level text is added to the message
    // because the printed parameter shows only the name.
    EXPECT_THAT(ErrorLines(result), ElementsAreArray(c.expected)) << c.level;
}

// Left without brackets so that a case can put the plots in a tiles array and append to them. A
// plot added after these three has index 3, hence tiles[3] in UnknownReference.
const std::string kPlots =
    R"({"kind": "plot", "id": "a"}, {"kind": "plot", "id": "b"}, {"kind": "plot", "id": "c"})";

// Several cases fix how much is reported, not just what. An unknown kind hides the misspelled
// "heigth" beside it. A missing frame isn't followed by a complaint about its width, and a size of
// 1e39 gives one error, not another for the upper limit. The last case fixes the order: field
// errors of both sections first, then unresolved references, then unknown fields. That is why both
// errors of tiles[0] come after those of signs[0].
INSTANTIATE_TEST_SUITE_P(
    BadFiles, LevelLoaderErrors,
    ::testing::Values(
        ErrorCase{
            "UnknownReference",
            R"({"tiles": [)" + kPlots + R"(, {"kind": "plot", "id": "d", "neighbours": {"east": "x"}}]})",
            {"tiles[3].neighbours.east: no tile with id 'x'"}},
        ErrorCase{
            "MissingField",
            Sign(
                R"("kind": "sign", "size": 1, "position": [0, 0, 0], "color": "#ffffff", "frame": {"width": 2})"),
            {"signs[0]: missing field 'text'"}},
        ErrorCase{
            "MissingNestedField",
            Sign(
                R"("kind": "sign", "text": "Hi", "size": 1, "position": [0, 0, 0], "color": "#ffffff", "frame": {})"),
            {"signs[0].frame: missing field 'width'"}},
        ErrorCase{
            "MissingObjectIsReportedOnce",
            Sign(R"("kind": "sign", "text": "Hi", "size": 1, "position": [0, 0, 0], "color": "#ffffff")"),
            {"signs[0]: missing field 'frame'"}},
        ErrorCase{
            "StringOfWrongType",
            Sign(
                R"("kind": "sign", "text": 5, "size": 1, "position": [0, 0, 0], "color": "#ffffff", "frame": {"width": 2})"),
            {"signs[0].text: expected string, got number"}},
        ErrorCase{"NumberOfWrongType",
                  R"({"tiles": [{"kind": "plot", "id": "a", "height": "tall"}]})",
                  {"tiles[0].height: expected number, got string"}},
        ErrorCase{"IntegerWithFraction",
                  R"({"tiles": [{"kind": "plot", "id": "a", "level": 2.5}]})",
                  {"tiles[0].level: expected integer, got 2.5"}},
        ErrorCase{"BooleanOfWrongType",
                  R"({"tiles": [{"kind": "plot", "id": "a", "locked": "yes"}]})",
                  {"tiles[0].locked: expected boolean, got string"}},
        ErrorCase{"VectorOfWrongLength",
                  R"({"tiles": [{"kind": "plot", "id": "a", "position": [1, 2]}]})",
                  {"tiles[0].position: expected array of 3 numbers, got array of 2"}},
        ErrorCase{"VectorWithTextInside",
                  R"({"tiles": [{"kind": "plot", "id": "a", "position": [1, "up", 3]}]})",
                  {"tiles[0].position[1]: expected number, got string"}},
        ErrorCase{"VectorAsObject",
                  R"({"tiles": [{"kind": "plot", "id": "a", "position": {"x": 1}}]})",
                  {"tiles[0].position: expected array of 3 numbers, got object"}},
        ErrorCase{"MalformedColour",
                  R"({"tiles": [{"kind": "plot", "id": "a", "color": "green"}]})",
                  {"tiles[0].color: expected colour '#RRGGBB', got 'green'"}},
        ErrorCase{"ColourOfWrongType",
                  R"({"tiles": [{"kind": "plot", "id": "a", "color": 255}]})",
                  {"tiles[0].color: expected colour '#RRGGBB', got number"}},
        ErrorCase{"ChoiceOutsideTheList",
                  R"({"tiles": [{"kind": "plot", "id": "a", "shape": "round"}]})",
                  {"tiles[0].shape: expected one of 'square', 'hex', got 'round'"}},
        ErrorCase{"NestedObjectOfWrongType",
                  R"({"tiles": [{"kind": "plot", "id": "a", "neighbours": "b"}]})",
                  {"tiles[0].neighbours: expected object, got string"}},
        ErrorCase{"UnknownKindHidesItsFields",
                  R"({"tiles": [{"kind": "plot", "id": "a"}, {"kind": "lnd", "id": "b", "heigth": 2}]})",
                  {"tiles[1].kind: unknown kind 'lnd'"}},
        ErrorCase{"MissingKind", R"({"tiles": [{"id": "a"}]})", {"tiles[0]: missing field 'kind'"}},
        ErrorCase{
            "KindOfWrongType", R"({"tiles": [{"kind": 7}]})", {"tiles[0].kind: expected string, got number"}},
        ErrorCase{"UnknownFieldOfAKnownKind",
                  R"({"tiles": [{"kind": "plot", "id": "a", "heigth": 2}]})",
                  {"tiles[0]: unknown field 'heigth'"}},
        ErrorCase{"UnknownNestedField",
                  R"({"tiles": [{"kind": "plot", "id": "a", "neighbours": {"est": "a"}}]})",
                  {"tiles[0].neighbours: unknown field 'est'"}},
        ErrorCase{"DuplicateId",
                  R"({"tiles": [{"kind": "plot", "id": "a"}, {"kind": "plot", "id": "a"}]})",
                  {"tiles[1].id: duplicate tile id 'a' (first at tiles[0].id)"}},
        ErrorCase{"EmptyId",
                  R"({"tiles": [{"kind": "plot", "id": ""}]})",
                  {"tiles[0].id: expected a non-empty id"}},
        ErrorCase{"SavedObjectWithoutId",
                  R"({"stores": [{"kind": "chest", "id": "a"}, {"kind": "chest"}]})",
                  {"stores[1]: missing field 'id' (a saved object needs one: it keys the object's entry in "
                   "the save record)"}},
        ErrorCase{"SavedIdsOfTwoKindsCollide",
                  R"({"stores": [{"kind": "chest", "id": "a"}, {"kind": "barn", "id": "b"},
                                 {"kind": "barn", "id": "a"}]})",
                  {"stores[2].id: saved id 'store:a' is already the saved id of stores[0].id (two objects "
                   "would share one entry of the save record)"}},
        ErrorCase{"DuplicateIdOfASavedKindIsReportedOnce",
                  R"({"stores": [{"kind": "chest", "id": "a"}, {"kind": "chest", "id": "a"}]})",
                  {"stores[1].id: duplicate chest id 'a' (first at stores[0].id)"}},
        ErrorCase{"SectionThatIsNotAnArray", R"({"tiles": 3})", {"tiles: expected array, got number"}},
        ErrorCase{"EntryThatIsNotAnObject",
                  R"({"tiles": [3, {"kind": "plot", "id": "a"}]})",
                  {"tiles[0]: expected object, got number"}},
        ErrorCase{
            "ErrorsInsideChildren",
            R"({"tiles": [{"kind": "plot", "id": "a", "children": [{"kind": "plot", "id": "b"}, {"kind": "tree"}]}]})",
            {"tiles[0].children[1].kind: unknown kind 'tree'"}},
        ErrorCase{
            "DocumentThatIsNotAnObject", R"([{"kind": "plot"}])", {"(root): expected object, got array"}},
        ErrorCase{"NewerFormat",
                  R"({"format": 2, "tiles": []})",
                  {"format: unsupported level format 2 (this game reads 1)"}},
        ErrorCase{"NumberBeyondTheDoubleRange",
                  R"({"tiles": [{"kind": "plot", "id": "a", "height": 1e309}]})",
                  {"(root): not valid JSON: number overflow parsing '1e309'"}},
        ErrorCase{"NumberBeyondTheFloatRange",
                  R"({"tiles": [{"kind": "plot", "id": "a", "height": -1e300}]})",
                  {"tiles[0].height: expected a finite number, got -1e+300"}},
        ErrorCase{
            "CoordinateFarOutsideTheWorld",
            R"({"tiles": [{"kind": "plot", "id": "a", "position": [3000000, 0, 0]}]})",
            {"tiles[0].position[0]: expected a number within ±100000 (the world's bound), got 3000000"}},
        ErrorCase{
            "PositionBeyondTheFloatRange",
            R"({"markers": [{"kind": "marker", "position": [0, 1e300, 0]}]})",
            {"markers[0].position[1]: expected a number within ±100000 (the world's bound), got 1e+300"}},
        ErrorCase{"SizeLargerThanTheWorld",
                  R"({"markers": [{"kind": "marker", "position": [0, 0, 0], "size": 1e30}]})",
                  {"markers[0].size: must be at most 100000"}},
        ErrorCase{"SizeBeyondTheFloatRangeIsReportedOnce",
                  R"({"markers": [{"kind": "marker", "position": [0, 0, 0], "size": 1e39}]})",
                  {"markers[0].size: expected a finite number, got 1e+39"}},
        ErrorCase{"ScaleThatBlowsUpThePrefab",
                  R"({"markers": [{"kind": "marker", "position": [0, 0, 0], "scale": 5000}]})",
                  {"markers[0].scale: must be at most 1000"}},
        ErrorCase{"ChildrenNestedFarTooDeeply",
                  NestedPlots(20000),
                  {NestedChildrenPath(LevelLoader::kMaxChildDepth) +
                   ": children are nested deeper than 32 levels; move them up"}},
        ErrorCase{"EveryErrorInFileOrderThenReferencesThenUnknownFields",
                  R"({"tiles": [{"kind": "plot", "id": "a", "neighbours": {"north": "z"}, "extra": 1},
                                {"kind": "plot", "height": "x"}],
                      "signs": [{"kind": "sign", "text": "Hi", "size": 1, "position": [0, 0], "color": "#fff", "frame": {"width": 1}}]})",
                  {"tiles[1]: missing field 'id'", "tiles[1].height: expected number, got string",
                   "signs[0].position: expected array of 3 numbers, got array of 2",
                   "signs[0].color: expected colour '#RRGGBB', got '#fff'",
                   "tiles[0].neighbours.north: no tile with id 'z'", "tiles[0]: unknown field 'extra'"}}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST(LevelLoader, ReportsBrokenJsonWithItsPlace) {
    LevelLoadResult result = LoadWithTestKinds("{\"tiles\": [\n  {\"kind\": \"plot\",, }\n]}");
    ASSERT_EQ(result.errors.size(), 1u);
    // The match stops at "column", which leaves the exact column and the rest of the parser's
    // wording free to vary.
    EXPECT_THAT(result.errors[0].ToString(),
                HasSubstr("(root): not valid JSON: parse error at line 2, column"));
    EXPECT_FALSE(result.Succeeded());
}

TEST(LevelLoader, AcceptsAGoodFileWithReferencesBothWays) {
    // Holds forms close to ones the table rejects. Plot a names b before b has appeared, so a
    // reference can't be judged until the later entries are known. 3.0 passes as an integer where
    // 2.5 doesn't, a colour may have eight hex digits, and signs is a bare object instead of an
    // array.
    LevelLoadResult result = LoadWithTestKinds(
        R"({"name": "Two plots", "format": 1,
            "tiles": [{"kind": "plot", "id": "a", "neighbours": {"east": "b"}},
                      {"kind": "plot", "id": "b", "neighbours": {"west": "a"}, "color": "#336699", "level": 3.0}],
            "signs": {"kind": "sign", "text": "Hi", "size": 1, "position": [0, 0, 0], "color": "#ffffffcc", "frame": {"width": 1}}})");
    // Stops the test here on failure, because the level is null then and the lines below use it.
    ASSERT_TRUE(result.Succeeded()) << result.ErrorText();
    EXPECT_EQ(result.level->GetName(), "Two plots");
    ASSERT_EQ(result.level->Entries().size(), 3u);
    EXPECT_EQ(result.level->Entries()[0].path, "tiles[0]");
    // A section written as a single object has no index in its path; inside an array the same sign
    // would be signs[0].
    EXPECT_EQ(result.level->Entries()[2].path, "signs");
    EXPECT_EQ(result.level->Entries()[2].kind, "sign");
}

// Each number is within the world, but a child's offset adds to its parent's: what still ends up outside
// is left out when the level is built, with a log line naming its place in the file.
TEST(LevelBuild, AnObjectThatEndsUpOutsideTheWorldIsLeftOut) {
    engine::Engine engine;
    engine::LogCapture log;
    // The outer marker stands at 90000, within the bound of 100000. Its first child comes to 90000
    // + 90000 = 180000 and is left out along with the marker below it, whose own offset is 0. The
    // second child comes to 90000 - 5000 = 85000 and stays, so one bad branch doesn't take its
    // sibling with it.
    testing::BuildLevel(engine, testing::TestKinds(), R"({"markers": [
        {"kind": "marker", "position": [90000, 0, 0], "children": [
            {"kind": "marker", "position": [90000, 0, 0], "children": [{"kind": "marker", "position": [0, 0, 0]}]},
            {"kind": "marker", "position": [-5000, 0, 0]}]}]})");
    engine.Step(1.0f / 60.0f);
    std::vector<float> placed;
    for (const testing::Marker* marker : engine.GetWorld().FindObjectsOfType<testing::Marker>(true))
        placed.push_back(marker->GetTransform().GetPosition().x);
    // Two of the four markers remain. The values are sums along the parent chain, not the offsets
    // in the file, and the order in which the search finds them doesn't matter.
    EXPECT_THAT(placed, ::testing::UnorderedElementsAre(90000.0f, 85000.0f));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "markers[0].children[0]: the object lies outside the world"));
}

TEST(KindRegistry, KeepsTheFirstBuilderOfAKind) {
    KindRegistry kinds;
    EXPECT_TRUE(kinds.Register<testing::PlotBuilder>("plot"));
    // Kept for comparison, since the false returned below wouldn't by itself show that the first
    // builder is still in place.
    const PrefabBuilder* first = kinds.Find("plot");
    EXPECT_FALSE(kinds.Register<testing::SignBuilder>("plot"));
    EXPECT_EQ(kinds.Find("plot"), first);
    // The refused builder isn't filed under another name either. Find() returns null for a kind
    // that was never registered, so a caller has to check the result.
    EXPECT_EQ(kinds.Find("sign"), nullptr);
}

}  // namespace
}  // namespace crownfield
