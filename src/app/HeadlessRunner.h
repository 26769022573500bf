#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Engine.h"

namespace crownfield {

struct HeadlessSummary {
    int64_t frames = 0;
    double gameSeconds = 0.0;
    double wallMilliseconds = 0.0;
    // The economy at the end, when the game scene has one: (title, amount) per currency, and the level
    // as the player sees it (1-based).
    std::vector<std::pair<std::string, float>> currencies;
    int level = 0;
    std::string ToText() const;
};

// Runs the game's frame loop without a window at a fixed 1/60 s step, as fast as the machine runs.
class HeadlessRunner {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    explicit HeadlessRunner(engine::Engine& engine) : engine_(engine) {}
    HeadlessSummary Run(double seconds);

private:
    engine::Engine& engine_;
};

}  // namespace crownfield
