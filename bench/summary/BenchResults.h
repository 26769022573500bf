#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace crownfield::bench {

// One benchmark's result as `make bench` keeps it: the median of its repetitions (or its only run).
struct BenchResult {
    std::string workload;  // the run's name without the runner's options ("BM_TriggerStep/1000")
    std::string family;    // the name with the size left out ("BM_TriggerStep"); the workload when unsized
    std::optional<double> size;  // the first number after the benchmark's name
    double medianNanoseconds = 0.0;
    std::map<std::string, double> counters;
};

// Reads the results of Google Benchmark's JSON output files, in file order and, within a file, in the
// order the benchmarks ran. Medians are taken from the "median" aggregates where repetitions ran; a
// file that cannot be read adds a message to `problems` and nothing else.
std::vector<BenchResult> ReadBenchResults(const std::vector<std::filesystem::path>& files,
                                          std::vector<std::string>& problems);

// The exponent k of cost ∝ size^k between the result before it of the same family and this one; empty
// for the smallest size and for unsized workloads.
std::optional<double> GrowthExponent(const std::vector<BenchResult>& results, size_t index);

}  // namespace crownfield::bench
