#pragma once

#include <chrono>
#include <string>

namespace engine {

// A moment on the wall clock of a place: the moment itself in UTC, and the offset of the local time
// there (local time = utc + utcOffset). Microseconds span every year from 1 to 9999, which calendar dates
// written by other programs may use; the system clock's own unit may not.
struct LocalDateTime {
    using Moment = std::chrono::sys_time<std::chrono::microseconds>;

    Moment utc{};
    std::chrono::minutes utcOffset{0};

    // The local wall-clock time as if it were UTC: the calendar date and time of day a person there reads.
    Moment LocalWallClock() const { return utc + utcOffset; }

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// "2026-03-01T13:30:00.000+01:00": the local date and time in ISO 8601's extended form, to the
// millisecond (rounded down), with the offset from UTC ("+00:00" in UTC, never "Z").
std::string FormatIso8601(const LocalDateTime& time);

}  // namespace engine
