/*
 * Packs a UTC moment and a local-time mark into one signed 64-bit number written as decimal text,
 * and unpacks it again, giving a reason for each text it refuses.
 */
#include "analytics/SessionDate.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace crownfield {

namespace {

constexpr uint64_t kLocalMark = uint64_t{1} << 63;
constexpr uint64_t kTickBits = (uint64_t{1} << 62) - 1;
constexpr int64_t kTicksPerMicrosecond = 10;
// Ticks from 0001-01-01 to 1970-01-01, and to the last tick of 9999-12-31.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr int64_t kLastTicks = 3'155'378'975'999'999'999;

// "'<text>' <why>", built by appending (gcc 12 sees a false overlap in "'" + std::string(...)).
std::string Refusal(std::string_view text, std::string_view why) {
    std::string problem;
    problem.reserve(text.size() + why.size() + 3);
    problem += '\'';
    problem += text;
    problem += "' ";
    problem += why;
    return problem;
}

}  // namespace

std::string SessionDate::Encode(const engine::LocalDateTime& time) {
    // The Unix epoch itself has a count of 0 and gives 621355968000000000 ticks; with bit 63 set,
    // the signed text is "-8602016068854775808".
    const int64_t ticks = time.utc.time_since_epoch().count() * kTicksPerMicrosecond + kUnixEpochTicks;
    const uint64_t bits = kLocalMark | (static_cast<uint64_t>(ticks) & kTickBits);
    return std::to_string(static_cast<int64_t>(bits));
}

SessionDate::Reading SessionDate::Decode(std::string_view text) {
    int64_t value = 0;
    const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), value);
    if (read.ec == std::errc::result_out_of_range)
        return {std::nullopt, Refusal(text, "is outside a 64-bit integer")};
    if (read.ec != std::errc() || read.ptr != text.data() + text.size())
        return {std::nullopt, Refusal(text, "is not a whole number")};
    const auto bits = static_cast<uint64_t>(value);
    // Bit 63 is the sign bit, so zero and every positive number are refused here.
    if ((bits & kLocalMark) == 0)
        return {std::nullopt, Refusal(text, "is not a local time")};
    // Bit 62 is masked away unread. The remaining 62 bits can still exceed the last valid tick,
    // hence the next test.
    const auto ticks = static_cast<int64_t>(bits & kTickBits);
    if (ticks > kLastTicks)
        return {std::nullopt, Refusal(text, "lies past the year 9999")};
    // Dividing before subtracting rounds down on both sides of 1970: 5 ticks before the epoch
    // become -1 microsecond, where dividing the difference would give 0.
    const std::chrono::microseconds sinceUnixEpoch{ticks / kTicksPerMicrosecond -
                                                   kUnixEpochTicks / kTicksPerMicrosecond};
    return {Moment(sinceUnixEpoch), {}};
}

}  // namespace crownfield
