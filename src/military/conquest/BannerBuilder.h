#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "banner": a kingdom's mark on its land in the kingdom's colours, which its kingdom repaints when it
// is captured; the captured mark is saved as "banner:<id>".
//   id, position, rotation, scale   in the space "banner"; see Placement
//   style              the kingdom's style (space "style")
//   look               "pennant" (a banner on a pole, default), "tower" (a watchtower) or "tent"
//   tile, tiles, hint  the land it shows on (see TileFeaturePrefab)
class BannerBuilder : public PrefabBuilder {
public:
    static constexpr const char* kIdSpace = "banner";
    static constexpr const char* kSavePrefix = "banner";
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
