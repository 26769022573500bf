#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/LocalDateTime.h"

namespace crownfield {

// The text form of the moment a session ended, as the settings store keeps it: a signed 64-bit integer in
// decimal whose bit 63 marks a local time and whose bits 0 to 61 hold the moment in UTC as ticks of
// 100 ns since 0001-01-01 00:00. 2026-03-01 12:00 UTC reads "-8584292404854775808".
class SessionDate {
public:
    using Moment = engine::LocalDateTime::Moment;

    // What a stored text says: the moment, or why it holds none.
    struct Reading {
        std::optional<Moment> moment;
        std::string problem;  // empty when `moment` is set
    };

    // Microseconds are the finest the game keeps, so the ticks written are whole tens.
    static std::string Encode(const engine::LocalDateTime& time);
    // Refuses text that is not a whole decimal integer, one outside 64 bits, one without the local mark and
    // a moment past the year 9999.
    static Reading Decode(std::string_view text);
};

}  // namespace crownfield
