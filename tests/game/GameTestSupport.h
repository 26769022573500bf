#pragma once

#include <memory>

#include "engine/runtime/Engine.h"
#include "game/HapticsBackend.h"
#include "game/HapticsManager.h"
#include "support/FrameStepping.h"

namespace crownfield::testing {

using support::kFrame;
using support::StepFrames;

// Counts the pulses the game asks the device for.
class CountingHaptics final : public HapticsBackend {
public:
    void MediumImpact() override { ++pulses; }
    int pulses = 0;
};

// Puts a counting back end in place for the test and the logging one back afterwards.
class ScopedCountingHaptics {
public:
    ScopedCountingHaptics() : backend_(std::make_shared<CountingHaptics>()) {
        HapticsManager::SetBackend(backend_);
    }
    ~ScopedCountingHaptics() { HapticsManager::SetBackend(nullptr); }
    ScopedCountingHaptics(const ScopedCountingHaptics&) = delete;
    ScopedCountingHaptics& operator=(const ScopedCountingHaptics&) = delete;

    int Pulses() const { return backend_->pulses; }

private:
    std::shared_ptr<CountingHaptics> backend_;
};

// Steps whole frames until at least `seconds` of game time have passed.
inline void StepSeconds(engine::Engine& engine, float seconds) {
    const double end = engine.GetClock().GameTime() + seconds;
    while (engine.GetClock().GameTime() < end - 1e-6)
        engine.Step(kFrame);
}

}  // namespace crownfield::testing
