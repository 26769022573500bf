#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BenchResults.h"

namespace crownfield::bench {

// One limit a workload must keep: its median time, its growth exponent from the size before, or one of
// its counters, at most `limit`.
struct Budget {
    enum class Measure { Time, Growth, Counter };

    std::string workload;
    Measure measure = Measure::Time;
    std::string counter;  // for Measure::Counter
    double limit = 0.0;   // nanoseconds for Measure::Time
    std::string text;     // as the file gives it, for the table

    // The measured value, or nothing when the result lacks it.
    std::optional<double> Measured(const std::vector<BenchResult>& results, size_t index) const;
};

// Reads the budget file: one budget a line, "<workload> time <number><ns|us|ms|s>",
// "<workload> growth <exponent>" or "<workload> <counter> <number>"; '#' starts a comment. Bad lines add
// a message naming the line to `problems` and are skipped.
std::vector<Budget> ReadBudgets(const std::filesystem::path& file, std::vector<std::string>& problems);

}  // namespace crownfield::bench
