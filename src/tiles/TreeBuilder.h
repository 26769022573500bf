#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "tree": a low-poly tree, a cylinder trunk under a cone crown.
//   position, rotation, scale   see Placement
//   height       from the ground to the crown's tip (default 12)
//   trunkColor   (default bark brown)   crownColor (default leaf green)
class TreeBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
