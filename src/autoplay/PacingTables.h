#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/MilestoneLog.h"

namespace crownfield {

// A pacing report (see PacingReport) read back and laid out for its picture and its table: the
// currencies over game time, one column each, and the milestones.
class PacingTables {
public:
    // The tables of a report's JSON; nothing, with `error` saying what is wrong, for text that is not a
    // report of format 1 or whose timeline's times do not rise.
    static std::optional<PacingTables> Read(std::string_view json, std::string& error);

    const std::vector<std::string>& Currencies() const { return currencies_; }
    const std::vector<double>& Times() const { return times_; }
    // amounts[point][currency], in the order of Currencies().
    const std::vector<std::vector<double>>& Amounts() const { return amounts_; }
    const std::vector<MilestoneLog::Milestone>& Milestones() const { return milestones_; }

    // Data for the plot: a header line naming the columns, then one line per point: the time in minutes
    // and each currency. A log scale has no place for nothing, so amounts below 1 are written as NaN
    // (a gap in the line).
    std::string CurrencyData() const;
    // Plot commands that mark the milestones: a dashed line and its name for each, a small tick with the
    // number for each level.
    std::string MilestoneMarks() const;
    // The milestones as a Markdown table: game time (minutes and seconds) and name.
    std::string MilestoneTable() const;

    // "12:05" for 725 seconds.
    static std::string Clock(double seconds);

private:
    std::vector<std::string> currencies_;
    std::vector<double> times_;
    std::vector<std::vector<double>> amounts_;
    std::vector<MilestoneLog::Milestone> milestones_;
};

}  // namespace crownfield
