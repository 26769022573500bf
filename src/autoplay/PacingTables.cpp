/*
 * Reads a pacing report into vectors and lays them out as plot data, plot commands and a Markdown
 * table. Read hands back a fully filled object or none, with one row of amounts for each time, so
 * CurrencyData can use one index for both without a check. The layout methods change nothing and
 * can be called in any order. Times are stored in seconds; the plot's are divided by 60, while the
 * table's go through Clock.
 */
#include "autoplay/PacingTables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace crownfield {

namespace {

constexpr const char* kLevelPrefix = "level ";

// Searching backwards from position 0 can match only at the start, so this is a prefix test:
// "level 7" passes, "first level" does not.
bool IsLevel(const std::string& milestone) {
    return milestone.rfind(kLevelPrefix, 0) == 0;
}

// Keeps at most six significant digits and drops trailing zeros: 12.5 stays "12.5", 1234567
// becomes "1.23457e+06".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// A text inside double quotes of a plot command.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        // The backslash needs escaping as much as the quote, or one at the end of a name would
        // swallow the closing quote.
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

std::optional<PacingTables> PacingTables::Read(std::string_view json, std::string& error) {
    // The false makes the parser return a discarded value for bad text instead of throwing. Valid
    // JSON that is no object, such as an array, is refused with it.
    const nlohmann::json report = nlohmann::json::parse(json, nullptr, false);
    if (report.is_discarded() || !report.is_object()) {
        error = "the report is not JSON";
        return std::nullopt;
    }
    // A report without a format counts as 0 and is refused too.
    if (report.value("format", 0) != 1) {
        error = "the report is not of format 1";
        return std::nullopt;
    }
    PacingTables tables;
    // at() throws for a missing key and get() for a wrong type, and both end in the catch below.
    // The half-filled tables are local, so the caller gets none of them.
    try {
        for (const auto& id : report.at("currencies"))
            tables.currencies_.push_back(id.get<std::string>());
        for (const auto& point : report.at("timeline")) {
            const double time = point.at("time").get<double>();
            // Equal times are refused as well as falling ones: 10, 20, 20 fails at the third
            // point.
            if (!tables.times_.empty() && time <= tables.times_.back()) {
                error = "the report's timeline goes back in time at " + Number(time) + " s";
                return std::nullopt;
            }
            tables.times_.push_back(time);
            std::vector<double> amounts;
            // Goes by the report's list of ids, with 0 for one the point lacks, so each row is as
            // wide as the header and the columns line up.
            for (const std::string& id : tables.currencies_)
                amounts.push_back(point.at("currencies").value(id, 0.0));
            tables.amounts_.push_back(std::move(amounts));
        }
        for (const auto& milestone : report.at("milestones"))
            tables.milestones_.push_back(
                {milestone.at("name").get<std::string>(), milestone.at("time").get<double>()});
    } catch (const nlohmann::json::exception& failure) {
        error = std::string("the report lacks what it should hold: ") + failure.what();
        return std::nullopt;
    }
    return tables;
}

std::string PacingTables::Clock(double seconds) {
    // Rounding comes before the split, so 59.6 gives "1:00" and not "0:60". Negative times become
    // 0, and minutes run on past the hour: 3725 gives "62:05".
    const long whole = std::lround(std::max(seconds, 0.0));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

std::string PacingTables::CurrencyData() const {
    // Appended piece by piece: gcc 12 sees a false overlap in " " + std::string.
    std::string data = "minutes";
    for (const std::string& id : currencies_) {
        data += ' ';
        data += id;
    }
    data += '\n';
    for (size_t point = 0; point < times_.size(); ++point) {
        data += Number(times_[point] / 60.0);
        for (double amount : amounts_[point]) {
            data += ' ';
            data += amount >= 1.0 ? Number(amount) : std::string("NaN");
        }
        data += '\n';
    }
    return data;
}

std::string PacingTables::MilestoneMarks() const {
    // Names of milestones that come close together are stepped down the picture, so they do not overlap.
    constexpr double kCloseMinutes = 1.5;
    constexpr int kRows = 4;
    constexpr double kRowStep = 0.22;
    std::string marks;
    // Far enough before any milestone that the first name starts in the top row.
    double lastNamed = -1e9;
    int row = 0;
    for (const MilestoneLog::Milestone& milestone : milestones_) {
        const double at = milestone.gameSeconds / 60.0;
        const std::string minutes = Number(at);
        // Levels leave the loop before the row is worked out, so a level between two names does
        // not change how those are stepped.
        if (IsLevel(milestone.name)) {
            marks += "set arrow from " + minutes + ", graph 0 to " + minutes +
                     ", graph 0.03 nohead lc rgb \"#555555\"\n";
            marks += "set label " + Quoted(milestone.name.substr(std::string(kLevelPrefix).size())) + " at " +
                     minutes + ", graph 0.045 center font \",8\" tc rgb \"#555555\"\n";
            continue;
        }
        // The gap is taken to the name just before, not to the first of a group. Names at 2, 3, 4,
        // 5 and 6 minutes get rows 0, 1, 2, 3 and 0 again; a gap of 1.5 minutes or more goes back
        // to row 0.
        row = at - lastNamed < kCloseMinutes ? (row + 1) % kRows : 0;
        lastNamed = at;
        // The four rows start at 0.98, 0.76, 0.54 and 0.32 of the graph's height, and the turned,
        // right-aligned name hangs down from there.
        const std::string top = Number(0.98 - kRowStep * row);
        marks += "set arrow from " + minutes + ", graph 0.06 to " + minutes +
                 ", graph 1 nohead dt 2 lc rgb \"#999999\"\n";
        marks += "set label " + Quoted(milestone.name) + " at " + minutes + ", graph " + top +
                 " right rotate by 90 offset -0.6,0 font \",9\"\n";
    }
    return marks;
}

std::string PacingTables::MilestoneTable() const {
    std::string table = "| game time | milestone |\n|---:|---|\n";
    for (const MilestoneLog::Milestone& milestone : milestones_)
        table += "| " + Clock(milestone.gameSeconds) + " | " + milestone.name + " |\n";
    return table;
}

}  // namespace crownfield
