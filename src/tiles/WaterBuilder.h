#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "water": a flat sheet of water where no land is (a river, a lake); nothing walks on it.
//   position   centre of its surface
//   size       its extent along x and z ([10, 10], each above 0)
//   color      (default river blue)
class WaterBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
