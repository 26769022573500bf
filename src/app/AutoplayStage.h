#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "app/InputStage.h"
#include "autoplay/AutoplayPlayer.h"
#include "engine/core/World.h"

namespace crownfield {

// The player that plays by itself, in the frame's input: its finger's touches go into the collector
// before the snapshot is built, as a person's would.
class AutoplayStage : public InputStage {
public:
    // With every planner of the game.
    explicit AutoplayStage(engine::World& world) : player_(world) {}
    // With the planners given only (a test's own).
    AutoplayStage(engine::World& world, std::vector<std::unique_ptr<Planner>> planners)
        : player_(world, std::move(planners)) {}

    void BeforeSnapshot(engine::InputCollector& input) override { player_.Feed(input); }

    AutoplayPlayer& Player() { return player_; }
    const AutoplayPlayer& Player() const { return player_; }

private:
    AutoplayPlayer player_;
};

}  // namespace crownfield
