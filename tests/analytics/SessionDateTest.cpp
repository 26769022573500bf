/*
 * Checks SessionDate's text form in both directions. One test pins the exact text of a known
 * moment, which catches a mistake that Encode and Decode share. The other writes moments and reads
 * them back, where a shared mistake would cancel out.
 */
#include "analytics/SessionDate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace crownfield {
namespace {

using namespace std::chrono;
using Moment = SessionDate::Moment;

// 2026-03-01 12:00 UTC, as the game writes it whatever the local offset.
TEST(SessionDate, NoonOnTheFirstOfMarchIsTheKnownNumber) {
    const Moment noon = Moment(sys_days(2026y / March / 1)) + 12h;
    for (const minutes offset : {0min, 60min, -330min})
        EXPECT_EQ(SessionDate::Encode({noon, offset}), "-8584292404854775808") << offset.count();
    const SessionDate::Reading read = SessionDate::Decode("-8584292404854775808");
    ASSERT_TRUE(read.moment) << read.problem;
    EXPECT_EQ(*read.moment, noon);
}

TEST(SessionDate, WhatIsWrittenReadsBackToTheMicrosecond) {
    // The set covers moments before 1970, odd microseconds and both ends of the years 1 to 9999;
    // the last one is 23:59:59.999999 on 31 December.
    for (const Moment moment :
         {Moment(sys_days(1970y / January / 1)), Moment(sys_days(2026y / March / 1)) + 13h + 30min + 123456us,
          Moment(sys_days(1969y / July / 20)) + 20h + 17min + 1us, Moment(sys_days(1y / January / 1)),
          Moment(sys_days(9999y / December / 31)) + 24h - 1us}) {
        const std::string text = SessionDate::Encode({moment, 0min});
        const SessionDate::Reading read = SessionDate::Decode(text);
        ASSERT_TRUE(read.moment) << text << ": " << read.problem;
        EXPECT_EQ(*read.moment, moment) << text;
    }
}

}  // namespace
}  // namespace crownfield
