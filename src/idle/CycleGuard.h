#pragma once

#include <string>
#include <utility>

#include "engine/platform/Log.h"

namespace IdleFramework {

// Catches a change that comes back to the object still announcing it: a dependency cycle in the
// economy's configuration (an upgrade based on itself through others, a price feeding its own modifier).
// Without it the ripple would recurse until the stack overflows; with it the ripple stops at the object
// that was reached twice, and the cycle is logged once per object.
class CycleGuard {
public:
    CycleGuard() = default;
    // A copy is a new object: nothing under way, nothing reported yet.
    CycleGuard(const CycleGuard& /*other*/) {}
    CycleGuard& operator=(const CycleGuard&) = delete;

    // Runs `announce` unless an announcement of the same owner is under way; then logs once (with the
    // text `describe()` returns) and returns false.
    template <class Announce, class Describe>
    bool Run(Announce&& announce, Describe&& describe) {
        if (running_) {
            ReportOnce(std::forward<Describe>(describe));
            return false;
        }
        Running scope(running_);
        std::forward<Announce>(announce)();
        return true;
    }

private:
    class Running {
    public:
        explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
        ~Running() { flag_ = false; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        bool& flag_;
    };

    template <class Describe>
    void ReportOnce(Describe&& describe) {
        if (reported_)
            return;
        reported_ = true;
        engine::Log::Error(std::string("[IdleFramework] dependency cycle: ") + describe() +
                           " changed again while announcing its own change; the change stops here");
    }

    bool running_ = false;
    bool reported_ = false;
};

}  // namespace IdleFramework
