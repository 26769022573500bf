#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "rock": a squat stone resting on the ground.
//   position, rotation, scale   see Placement
//   shape   "sphere" (a flattened ball, default) or "box"
//   size    width across (default 3)
//   color   (default stone grey)
class RockBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
