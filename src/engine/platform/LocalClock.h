#pragma once

#include "engine/platform/LocalDateTime.h"

namespace engine {

// Where the game reads the local date and time (session dates, the analytics file's stamps). The game
// host registers the system's in its world's services; tests register a ManualLocalClock instead.
class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual LocalDateTime Now() const = 0;
};

// The machine's clock in the machine's time zone (the TZ rules the C library follows).
class SystemLocalClock final : public LocalClock {
public:
    LocalDateTime Now() const override;
};

// A clock that says what it was told: fixed until it is set or advanced again.
class ManualLocalClock final : public LocalClock {
public:
    ManualLocalClock() = default;
    explicit ManualLocalClock(LocalDateTime now) : now_(now) {}

    LocalDateTime Now() const override { return now_; }
    void Set(LocalDateTime now) { now_ = now; }
    void Advance(LocalDateTime::Moment::duration by) { now_.utc += by; }

private:
    LocalDateTime now_;
};

}  // namespace engine
