/*
 * Reads a small JSON pacing report and compares the text made from it for the plot and the
 * milestone table, character for character where the layout matters. Read either gives tables,
 * from which the other methods take their output, or gives nothing and puts the reason in error.
 * Times come in as seconds; the plot gets them as minutes, the table as minutes and seconds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "autoplay/PacingTables.h"

namespace crownfield {
namespace {

// A short report: three points, two currencies (wood still at nothing in the first), two milestones.
constexpr const char* kReport = R"({
 "format": 1, "interval": 10, "end": 20.5, "currencies": ["money", "wood"],
 "timeline": [
  {"time": 0.4, "level": 1, "xp": 0, "currencies": {"money": 250, "wood": 0}, "counts": {"tiles": 9}},
  {"time": 10.0, "level": 2, "xp": 5, "currencies": {"money": 75.5, "wood": 3}, "counts": {"tiles": 10}},
  {"time": 20.5, "level": 2, "xp": 9, "currencies": {"money": 120, "wood": 12}, "counts": {"tiles": 10}}
 ],
 "milestones": [{"name": "first tile unlocked", "time": 4.9}, {"name": "level 2", "time": 5.7}]
})";

TEST(PacingTables, LaysTheReportOutForThePlotAndTheTable) {
    std::string error;
    const std::optional<PacingTables> tables = PacingTables::Read(kReport, error);
    ASSERT_TRUE(tables.has_value()) << error;
    EXPECT_EQ(tables->Currencies(), (std::vector<std::string>{"money", "wood"}));
    ASSERT_EQ(tables->Times().size(), 3u);
    // The first index picks the point in time, the second the currency: the point at 10 s, money.
    EXPECT_DOUBLE_EQ(tables->Amounts()[1][0], 75.5);

    // 0.4 s / 60 = 0.00666667 minutes, and 20.5 s / 60 = 0.341667.
    EXPECT_EQ(tables->CurrencyData(),
              "minutes money wood\n"
              "0.00666667 250 NaN\n"  // nothing has no place on a log scale
              "0.166667 75.5 3\n"
              "0.341667 120 12\n");
    // Rounded to the nearest second: 4.9 s shows as 0:05 and 5.7 s as 0:06.
    EXPECT_EQ(tables->MilestoneTable(),
              "| game time | milestone |\n|---:|---|\n| 0:05 | first tile unlocked |\n| 0:06 | level 2 |\n");

    const std::string marks = tables->MilestoneMarks();
    // 4.9 / 60 = 0.0816667, placed near the top of the graph; the level mark sits near the bottom,
    // at 5.7 / 60 = 0.095, with the word "level" dropped.
    EXPECT_NE(marks.find("set label \"first tile unlocked\" at 0.0816667, graph 0.98"), std::string::npos)
        << marks;
    EXPECT_NE(marks.find("set label \"2\" at 0.095, graph 0.045"), std::string::npos)
        << "a level is a numbered tick: " << marks;
}

// a and b are 10 s apart on a picture that runs to 300 s, so b moves down from 0.98 to 0.76 to
// keep the names from overlapping. c is far enough away to start at the top again.
TEST(PacingTables, NamesCloseTogetherAreSteppedDownThePicture) {
    const std::string report = R"({"format": 1, "currencies": [], "timeline": [], "milestones": [
        {"name": "a", "time": 10}, {"name": "b", "time": 20}, {"name": "c", "time": 300}]})";
    std::string error;
    const std::optional<PacingTables> tables = PacingTables::Read(report, error);
    ASSERT_TRUE(tables.has_value()) << error;
    const std::string marks = tables->MilestoneMarks();
    EXPECT_NE(marks.find("set label \"a\" at 0.166667, graph 0.98"), std::string::npos) << marks;
    EXPECT_NE(marks.find("set label \"b\" at 0.333333, graph 0.76"), std::string::npos) << marks;
    EXPECT_NE(marks.find("set label \"c\" at 5, graph 0.98"), std::string::npos) << marks;
}

TEST(PacingTables, RefusesWhatIsNoReportWithTheReason) {
    struct Case {
        const char* report;
        const char* reason;
    };
    // Each report fails at a later check than the one before: no JSON at all, the wrong format, no
    // timeline, and last a timeline whose second point, at 5 s, comes before the first, at 10 s.
    for (
        const Case& c : {
            Case{"not json", "not JSON"},
            Case{R"({"format": 2, "currencies": [], "timeline": [], "milestones": []})", "not of format 1"},
            Case{R"({"format": 1, "currencies": [], "milestones": []})", "lacks what it should hold"},
            Case{
                R"({"format": 1, "currencies": [], "milestones": [], "timeline": [{"time": 10, "currencies": {}},
                  {"time": 5, "currencies": {}}]})",
                "goes back in time at 5 s"},
        }) {
        std::string error;
        EXPECT_FALSE(PacingTables::Read(c.report, error).has_value()) << c.report;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace crownfield
