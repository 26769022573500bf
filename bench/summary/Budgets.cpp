/*
 * Turns the lines of a budget file into Budget records and looks up the figure each one limits.
 * ReadBudgets cuts comments off and passes the rest of a line to ParseLine, which picks the
 * measure from the second word and reads the limit with ParseDuration or ParseNumber. Measured
 * then finds the matching figure in the results, and comparing it with the limit is left to the
 * caller.
 */
#include "Budgets.h"

#include <fstream>
#include <sstream>

namespace crownfield::bench {
namespace {

// Tries each unit as a suffix and returns nanoseconds: "1.5ms" does not end in "ns" or "us",
// matches "ms" and gives 1.5 * 1e6 = 1500000. A bare unit or a bare number yields nothing.
std::optional<double> ParseDuration(const std::string& text) {
    static const std::pair<const char*, double> kUnits[] = {
        {"ns", 1.0}, {"us", 1e3}, {"ms", 1e6}, {"s", 1e9}};
    for (const auto& [unit, nanoseconds] : kUnits) {
        const std::string suffix = unit;
        if (text.size() <= suffix.size() ||
            text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string number = text.substr(0, text.size() - suffix.size());
        // "ms" also ends in "s": a number part that does not read as a number is the wrong unit.
        try {
            size_t used = 0;
            const double value = std::stod(number, &used);
            if (used == number.size())
                return value * nanoseconds;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

std::optional<double> ParseNumber(const std::string& text) {
    try {
        size_t used = 0;
        const double value = std::stod(text, &used);
        // stod stops at the first character it cannot use, so "12x" would pass as 12 without this
        // check.
        if (used == text.size())
            return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<Budget> ParseLine(const std::string& line) {
    std::istringstream words(line);
    Budget budget;
    std::string measure;
    std::string limit;
    std::string extra;
    // A fourth word rejects the line, so a workload name cannot contain spaces.
    if (!(words >> budget.workload >> measure >> limit) || (words >> extra))
        return std::nullopt;
    std::optional<double> value;
    if (measure == "time") {
        budget.measure = Budget::Measure::Time;
        value = ParseDuration(limit);
        budget.text = "< " + limit;
    } else if (measure == "growth") {
        budget.measure = Budget::Measure::Growth;
        value = ParseNumber(limit);
        budget.text = "growth <= " + limit;
    } else {
        // Any other second word becomes a counter's name, so a misspelled "tme" is accepted here
        // as long as its limit is a plain number.
        budget.measure = Budget::Measure::Counter;
        budget.counter = measure;
        value = ParseNumber(limit);
        budget.text = measure + " <= " + limit;
    }
    if (!value)
        return std::nullopt;
    budget.limit = *value;
    return budget;
}

}  // namespace

// `index` must be within `results`; the whole list is passed because growth also needs an earlier
// result.
std::optional<double> Budget::Measured(const std::vector<BenchResult>& results, size_t index) const {
    const BenchResult& result = results[index];
    switch (measure) {
        case Measure::Time:
            return result.medianNanoseconds;
        case Measure::Growth:
            return GrowthExponent(results, index);
        case Measure::Counter: {
            auto found = result.counters.find(counter);
            if (found == result.counters.end())
                return std::nullopt;
            return found->second;
        }
    }
    return std::nullopt;
}

std::vector<Budget> ReadBudgets(const std::filesystem::path& file, std::vector<std::string>& problems) {
    std::vector<Budget> budgets;
    std::ifstream stream(file);
    if (!stream) {
        problems.push_back(file.string() + ": cannot be read");
        return budgets;
    }
    int number = 0;
    for (std::string line; std::getline(stream, line);) {
        // Blank and comment lines count too, so messages carry the file's own line numbers.
        ++number;
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        if (std::optional<Budget> budget = ParseLine(line)) {
            budgets.push_back(*budget);
        } else {
            problems.push_back(file.string() + ":" + std::to_string(number) + ": not a budget: " + line);
        }
    }
    return budgets;
}

}  // namespace crownfield::bench
