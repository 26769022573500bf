/*
 * Checks the text form of local times against a table of UTC moments and offsets, then checks the
 * real clock under three time zones. The table needs no clock or zone setting, since each case
 * carries its own offset. The clock test changes the TZ environment variable, which the whole
 * process shares, so a scoped object restores it after each zone.
 */
#include "engine/platform/LocalClock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/platform/LocalDateTime.h"

namespace engine {
namespace {

using namespace std::chrono;

LocalDateTime::Moment At(sys_days day, microseconds timeOfDay = {}) {
    return LocalDateTime::Moment(day) + timeOfDay;
}

struct IsoCase {
    const char* name;
    LocalDateTime time;
    const char* expected;
};

class Iso8601Text : public ::testing::TestWithParam<IsoCase> {};

TEST_P(Iso8601Text, ShowsTheLocalWallClockWithItsOffset) {
    EXPECT_EQ(FormatIso8601(GetParam().time), GetParam().expected);
}

constexpr sys_days kFirstOfMarch = 2026y / March / 1;

// The offset is added to the UTC moment before the date is split up, so the date can change too:
// 02:00 on 1 March 2024 less 180 minutes is 23:00 on 29 February. Digits below a millisecond are
// dropped: 59.999999 s gives 59.999, where rounding to nearest would carry into the next minute.
INSTANTIATE_TEST_SUITE_P(
    Moments, Iso8601Text,
    ::testing::Values(
        IsoCase{"Utc", {At(kFirstOfMarch, 12h + 250ms), 0min}, "2026-03-01T12:00:00.250+00:00"},
        IsoCase{"EastOfUtc", {At(kFirstOfMarch, 12h + 250ms), 60min}, "2026-03-01T13:00:00.250+01:00"},
        IsoCase{"WestOfUtcByHalfHours", {At(kFirstOfMarch, 12h), -330min}, "2026-03-01T06:30:00.000-05:30"},
        IsoCase{"OffsetCrossesTheYear",
                {At(2025y / December / 31, 23h + 30min), 60min},
                "2026-01-01T00:30:00.000+01:00"},
        IsoCase{"OffsetCrossesBackIntoALeapDay",
                {At(2024y / March / 1, 2h), -180min},
                "2024-02-29T23:00:00.000-03:00"},
        IsoCase{"MillisecondsRoundDown",
                {At(kFirstOfMarch, 59s + 999999us), 0min},
                "2026-03-01T00:00:59.999+00:00"},
        IsoCase{"BeforeTheUnixEpoch",
                {At(1969y / July / 20, 20h + 17min), 0min},
                "1969-07-20T20:17:00.000+00:00"}),
    [](const ::testing::TestParamInfo<IsoCase>& info) { return std::string(info.param.name); });

// Sets the process's time zone for the test and puts the old one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The old value is copied into a string before setenv runs, because setenv may invalidate
        // the pointer that getenv returned.
        if (const char* old = getenv("TZ"))
            previous_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again, so the new zone is in force at once.
        tzset();
    }
    ~ScopedTimeZone() {
        // A variable that was not set must be removed again, not set to empty text, hence the
        // optional.
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A copy would restore the zone a second time, at the wrong moment.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

// POSIX zone rules need no zone database: "XYZ-5:30" is 5 h 30 min east of UTC.
TEST(SystemLocalClock, ReadsTheMachinesTimeAndTheZonesOffset) {
    const SystemLocalClock clock;
    for (const auto& [zone, offset] : {std::pair{"UTC0", 0min}, {"XYZ-5:30", 330min}, {"ABC3", -180min}}) {
        ScopedTimeZone timeZone(zone);
        // Both bounds are cut to microseconds. A finer system clock could otherwise leave the
        // lower bound a fraction above a reading that was cut the same way.
        const auto before = time_point_cast<microseconds>(system_clock::now());
        const LocalDateTime now = clock.Now();
        const auto after = time_point_cast<microseconds>(system_clock::now());
        EXPECT_EQ(now.utcOffset, offset) << zone;
        EXPECT_LE(before, now.utc) << zone;
        EXPECT_LE(now.utc, after) << zone;
    }
}

}  // namespace
}  // namespace engine
