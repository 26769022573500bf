/*
 * Formats a local time as ISO 8601 text with milliseconds and its offset from UTC.
 */
#include "engine/platform/LocalDateTime.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

std::string FormatIso8601(const LocalDateTime& time) {
    using namespace std::chrono;
    // floor rounds towards the past, so even before 1970 the time within the day is never
    // negative.
    const sys_time<milliseconds> wallClock = floor<milliseconds>(time.LocalWallClock());
    const sys_days day = floor<days>(wallClock);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> clock{wallClock - day};
    const long offsetMinutes = static_cast<long>(time.utcOffset.count());
    // The sign is printed separately: -90 minutes becomes "-01:30", and -30 keeps its minus
    // although its hours are 0.
    const long offsetMagnitude = std::labs(offsetMinutes);

    char text[128];  // room for any value of each field, which the compiler cannot bound
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ld.%03ld%c%02ld:%02ld",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<long>(clock.hours().count()),
                  static_cast<long>(clock.minutes().count()), static_cast<long>(clock.seconds().count()),
                  static_cast<long>(clock.subseconds().count()), offsetMinutes < 0 ? '-' : '+',
                  offsetMagnitude / 60, offsetMagnitude % 60);
    return text;
}

}  // namespace engine
