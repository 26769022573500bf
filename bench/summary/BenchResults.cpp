/*
 * Turns JSON result files of the benchmark library into a flat list of results, and estimates from
 * that list how a workload's time grows with its size. Each file is repaired where it holds
 * non-finite numbers, parsed, and reduced to its medians or, without any, its plain runs.
 * Unreadable files and failed runs become problem messages while reading goes on. The growth
 * estimate relies on the family and size split out of the run name, and on results keeping the
 * order in which they were read.
 */
#include "BenchResults.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

namespace crownfield::bench {
namespace {

// An unknown unit falls through and counts as nanoseconds; 2.5 with "us" gives 2500.
double ToNanoseconds(double value, const std::string& unit) {
    if (unit == "us")
        return value * 1e3;
    if (unit == "ms")
        return value * 1e6;
    if (unit == "s")
        return value * 1e9;
    return value;
}

// Only plain digits pass, so a sign, a decimal point or an empty part is no size. The unsigned
// char matters because isdigit is undefined for negative values.
bool IsNumber(const std::string& part) {
    return !part.empty() &&
           std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Splits "BM_Name/1000/min_time:2.000/real_time" into the workload and its family, dropping the parts
// the runner adds (they contain a colon, or are "real_time").
void NameParts(const std::string& runName, BenchResult& result) {
    std::vector<std::string> parts;
    std::stringstream stream(runName);
    for (std::string part; std::getline(stream, part, '/');) {
        if (part.find(':') == std::string::npos && part != "real_time")
            parts.push_back(part);
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        result.workload += (i > 0 ? "/" : "") + parts[i];
        // Only the first number after the name becomes the size, and it is left out of the family;
        // later numbers stay in. "BM_Name/100/8" gives size 100 and family "BM_Name/8", so runs
        // that differ only in size share a family.
        if (i > 0 && IsNumber(parts[i]) && !result.size) {
            result.size = std::stod(parts[i]);
            continue;
        }
        result.family += (i > 0 ? "/" : "") + parts[i];
    }
}

BenchResult FromRun(const nlohmann::json& run) {
    BenchResult result;
    // The run name is preferred because the name of an aggregate carries a suffix such as
    // "_median", which would stop a trailing size from being read as a number.
    NameParts(run.value("run_name", run.value("name", std::string())), result);
    result.medianNanoseconds = ToNanoseconds(run.value("real_time", 0.0), run.value("time_unit", "ns"));
    // The library's own fields. Every other numeric field of a run is taken as a counter, which
    // includes the library's items_per_second and bytes_per_second.
    static const char* kFields[] = {"name",
                                    "family_index",
                                    "per_family_instance_index",
                                    "run_name",
                                    "run_type",
                                    "repetitions",
                                    "repetition_index",
                                    "threads",
                                    "aggregate_name",
                                    "aggregate_unit",
                                    "iterations",
                                    "real_time",
                                    "cpu_time",
                                    "time_unit",
                                    "error_occurred",
                                    "error_message"};
    for (const auto& [key, value] : run.items()) {
        if (!value.is_number() || std::find(std::begin(kFields), std::end(kFields), key) != std::end(kFields))
            continue;
        result.counters[key] = value.get<double>();
    }
    return result;
}

// The benchmark library writes a counter that is not a number (the spread of a counter that is always 0,
// say) as NaN or Infinity, which JSON does not have: those values are read as null, so the counter is left
// out and the rest of the file is still read.
std::string WithoutNonFiniteValues(std::string text) {
    for (const std::string_view word : {"-NaN", "NaN", "-Infinity", "Infinity"}) {
        // The leading ": " limits matches to a bare word straight after a colon; a quoted "NaN"
        // has a quotation mark in between. It also means ": NaN" does not match ": -NaN", so the
        // negative forms need their own entries.
        const std::string value = ": " + std::string(word);
        for (size_t at = text.find(value); at != std::string::npos; at = text.find(value, at)) {
            const size_t end = at + value.size();
            // A longer word that merely begins like the value is skipped whole.
            if (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) {
                at = end;
                continue;
            }
            // The search resumes at the same place, which now reads ": null" and cannot match
            // again, so the loop ends.
            text.replace(at, value.size(), ": null");
        }
    }
    return text;
}

void ReadFile(const std::filesystem::path& file, std::vector<BenchResult>& results,
              std::vector<std::string>& problems) {
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    // With exceptions turned off, bad JSON yields a discarded value. A file that cannot be opened
    // gives empty text and ends in the same problem message.
    nlohmann::json document = nlohmann::json::parse(WithoutNonFiniteValues(text.str()), nullptr, false);
    if (document.is_discarded() || !document.contains("benchmarks")) {
        problems.push_back(file.string() + ": not a benchmark result file");
        return;
    }
    const nlohmann::json& runs = document["benchmarks"];
    // Decided once for the whole file: five repetitions with their aggregates add one result, the
    // median, instead of one for each repetition.
    bool anyMedian = false;
    for (const auto& run : runs)
        anyMedian = anyMedian || run.value("aggregate_name", "") == "median";
    for (const auto& run : runs) {
        // Checked first, so that a failed run is reported and its time never enters the results.
        if (run.value("error_occurred", false)) {
            problems.push_back(file.filename().string() + ": " + run.value("run_name", std::string("?")) +
                               ": " + run.value("error_message", std::string("failed")));
            continue;
        }
        const bool isMedian = run.value("aggregate_name", "") == "median";
        const bool isPlain = run.value("run_type", "iteration") == "iteration";
        if ((anyMedian && isMedian) || (!anyMedian && isPlain))
            results.push_back(FromRun(run));
    }
}

}  // namespace

std::vector<BenchResult> ReadBenchResults(const std::vector<std::filesystem::path>& files,
                                          std::vector<std::string>& problems) {
    std::vector<BenchResult> results;
    for (const auto& file : files)
        ReadFile(file, results, problems);
    return results;
}

// The exponent k in time ~ size^k, as the slope between two points on logarithmic scales. From
// size 1000 to 10000, a time going from 2 ms to 20 ms gives 1, and to 200 ms gives 2. The index
// must lie within the results.
std::optional<double> GrowthExponent(const std::vector<BenchResult>& results, size_t index) {
    const BenchResult& current = results[index];
    if (!current.size)
        return std::nullopt;
    // Walks back from the entry before the current one, so index 0 compares with nothing. The
    // nearest earlier result of the same family with a smaller size is used; strictly smaller
    // keeps the divisor, the logarithm of the size ratio, from being 0.
    for (size_t i = index; i-- > 0;) {
        const BenchResult& before = results[i];
        if (before.family != current.family || !before.size || *before.size >= *current.size)
            continue;
        // Written as a negated comparison so that NaN is turned away along with zero and negative
        // times, for which the logarithm has no use.
        if (!(before.medianNanoseconds > 0.0) || !(current.medianNanoseconds > 0.0))
            return std::nullopt;
        return std::log(current.medianNanoseconds / before.medianNanoseconds) /
               std::log(*current.size / *before.size);
    }
    return std::nullopt;
}

}  // namespace crownfield::bench
