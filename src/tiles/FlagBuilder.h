#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "flag": a pole with a cloth at its top, pointing along the object's +x.
//   position, rotation, scale   see Placement
//   height      of the pole (default 10)
//   poleColor   (default pale wood)   clothColor (default red)
class FlagBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
