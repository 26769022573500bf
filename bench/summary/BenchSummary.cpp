// bench-summary <budget file> <result.json>...: the closing table of `make bench`. One row per workload
// with its median, the growth exponent from the size before (cost ∝ size^k), its budgets and whether they
// hold. Budgets that name a workload that did not run are listed as not run.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BenchResults.h"
#include "Budgets.h"

namespace {

using crownfield::bench::BenchResult;
using crownfield::bench::Budget;

std::string Format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Three significant digits in the largest unit that keeps the number at or above 1.
std::string FormatDuration(double nanoseconds) {
    static const std::pair<double, const char*> kUnits[] = {
        {1e9, "s"}, {1e6, "ms"}, {1e3, "us"}, {1.0, "ns"}};
    for (const auto& [scale, unit] : kUnits) {
        if (nanoseconds >= scale || scale == 1.0) {
            const double value = nanoseconds / scale;
            const char* pattern = value >= 100.0 ? "%.0f " : value >= 10.0 ? "%.1f " : "%.2f ";
            return Format(pattern, value) + unit;
        }
    }
    return "?";
}

std::string FormatMeasured(const Budget& budget, double value) {
    switch (budget.measure) {
        case Budget::Measure::Time:
            return FormatDuration(value);
        case Budget::Measure::Growth:
            return Format("%.3f", value);
        case Budget::Measure::Counter:
            return Format("%.3g", value);
    }
    return "?";
}

struct Row {
    std::string workload;
    std::string median;
    std::string growth;
    std::string budget;
    std::string holds;
};

// The budget and holds cells of one result: every budget of its workload, and "yes" only when all hold;
// a limit other than the median time is followed by the measured value.
void FillBudgetCells(const std::vector<BenchResult>& results, size_t index,
                     const std::vector<Budget>& budgets, std::vector<bool>& used, Row& row, int& held,
                     int& checked) {
    bool all = true;
    std::string measured;
    for (size_t b = 0; b < budgets.size(); ++b) {
        const Budget& budget = budgets[b];
        if (budget.workload != results[index].workload)
            continue;
        used[b] = true;
        ++checked;
        row.budget += (row.budget.empty() ? "" : "; ") + budget.text;
        const std::optional<double> value = budget.Measured(results, index);
        const bool holds = value && *value <= budget.limit;
        held += holds ? 1 : 0;
        all = all && holds;
        if (budget.measure != Budget::Measure::Time)
            measured +=
                std::string(measured.empty() ? "" : ", ") + (value ? FormatMeasured(budget, *value) : "?");
    }
    if (!row.budget.empty())
        row.holds = std::string(all ? "yes" : "NO") + (measured.empty() ? "" : " (" + measured + ")");
}

void Print(const std::vector<Row>& rows) {
    size_t widths[4] = {8, 6, 6, 6};
    for (const Row& row : rows) {
        widths[0] = std::max(widths[0], row.workload.size());
        widths[1] = std::max(widths[1], row.median.size());
        widths[2] = std::max(widths[2], row.growth.size());
        widths[3] = std::max(widths[3], row.budget.size());
    }
    auto line = [&](const Row& row) {
        std::printf("%-*s  %*s  %*s  %-*s  %s\n", static_cast<int>(widths[0]), row.workload.c_str(),
                    static_cast<int>(widths[1]), row.median.c_str(), static_cast<int>(widths[2]),
                    row.growth.c_str(), static_cast<int>(widths[3]), row.budget.c_str(), row.holds.c_str());
    };
    line({"workload", "median", "growth", "budget", "holds"});
    for (const Row& row : rows)
        line(row);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <budget file> <result.json>...\n", argv[0]);
        return 2;
    }
    std::vector<std::string> problems;
    const std::vector<Budget> budgets = crownfield::bench::ReadBudgets(argv[1], problems);
    const std::vector<std::filesystem::path> files(argv + 2, argv + argc);
    const std::vector<BenchResult> results = crownfield::bench::ReadBenchResults(files, problems);

    std::vector<Row> rows;
    std::vector<bool> used(budgets.size(), false);
    int held = 0;
    int checked = 0;
    for (size_t i = 0; i < results.size(); ++i) {
        Row row{results[i].workload, FormatDuration(results[i].medianNanoseconds), "", "", ""};
        if (std::optional<double> growth = crownfield::bench::GrowthExponent(results, i))
            row.growth = Format("%.2f", *growth);
        FillBudgetCells(results, i, budgets, used, row, held, checked);
        rows.push_back(row);
    }
    for (size_t b = 0; b < budgets.size(); ++b) {
        if (!used[b]) {
            rows.push_back({budgets[b].workload, "-", "", budgets[b].text, "not run"});
            ++checked;
        }
    }
    std::printf("\n");
    Print(rows);
    std::printf(
        "\n%d of %d budgets hold (medians of real time; growth k in cost ∝ size^k from the size before)\n",
        held, checked);
    // A failing benchmark fails in each repetition alike: say it once.
    for (size_t i = 0; i < problems.size(); ++i) {
        if (std::find(problems.begin(), problems.begin() + static_cast<long>(i), problems[i]) ==
            problems.begin() + static_cast<long>(i))
            std::printf("problem: %s\n", problems[i].c_str());
    }
    return 0;
}
