#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// Kind "canvasStates": the heads-up screen and a clean screen as the two states of one state machine,
// each shown and hidden by a fade (`fade` seconds, default 0.2); a button on the heads-up switches to
// the clean screen, whose only button switches back. The heads-up screen is the state of the first
// frame.
//   interface   the headsUp entry
class CanvasStatesBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
