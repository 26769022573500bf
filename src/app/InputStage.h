#pragma once

#include "engine/input/InputCollector.h"
#include "engine/ui/UiSystem.h"

namespace crownfield {

// Takes part in every frame's input, in the order the stages were added to the game host: before the
// frame's snapshot is built (a player that plays by itself queues its pointer events there, as a
// person's mouse or finger would) and after it, before the interface and the game read it (a recorder
// writes it down; a replay puts the recorded snapshot and screen size in its place).
class InputStage {
public:
    virtual ~InputStage() = default;

    virtual void BeforeSnapshot(engine::InputCollector& /*input*/) {}
    // `frameTime` is the frame's real time, as the engine clock took it.
    virtual void AfterSnapshot(engine::InputCollector& /*input*/, engine::ui::UiSystem& /*ui*/,
                               float /*frameTime*/) {}
};

}  // namespace crownfield
