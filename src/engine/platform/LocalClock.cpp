#include "engine/platform/LocalClock.h"

#include <ctime>

namespace engine {

LocalDateTime SystemLocalClock::Now() const {
    using namespace std::chrono;
    const system_clock::time_point now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // Taken again at every reading, so a change of the machine's time zone shows at the next one.
    tzset();
    std::tm local{};
    LocalDateTime result;
    result.utc = time_point_cast<microseconds>(now);
    // The offset in effect at this moment, daylight saving time included; UTC when the C library cannot say.
    if (localtime_r(&seconds, &local) != nullptr)
        result.utcOffset = duration_cast<minutes>(std::chrono::seconds(local.tm_gmtoff));
    return result;
}

}  // namespace engine
