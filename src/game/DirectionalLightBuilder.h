#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "directionalLight": the sun and the ambient light.
//   rotation       degrees about x, y, z; the light shines along the rotated forward
//                  (default [50, -30, 0]: from behind the left shoulder, downwards)
//   color, intensity (default warm white, 1), ambientColor (default soft blue-grey)
class DirectionalLightBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
