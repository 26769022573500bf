#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "gate": a barrier that follows a construction site: closed, with a blocker the hero cannot pass,
// until the site's building is finished, then open (its bar raised) from the next frame.
//   position, rotation, scale   see Placement; the barrier runs along x
//   buildable      the id of the construction site it follows (required)
//   width          between its posts (default 4, above 0)
class GateBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
