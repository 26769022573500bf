#pragma once

#include <array>
#include <string_view>

#include "content/PrefabBuilder.h"
#include "tiles/TilePrefab.h"

namespace crownfield {

// "landTile": a square of land (the settings every tile has: see TilePrefab), and its look:
//   color                    the ground's colour
//   path                     the path variant across it: "none" (default), "straight", "corner",
//                            "tee", "cross" or "end"; each drawn from the north side
//   pathOrientation          quarter turns of the path about the vertical axis (0 to 3, default 0)
//   capturedPath, capturedPathOrientation   the variant once the tile's kingdom is captured (default:
//                            the same as before)
//   pathColor                (default a sandy track)
// The content holds the "Ground" box (which never turns) and "Path", whose children are the variants in
// the order above; a LandTileController on the tile shows the chosen one.
class LandTileBuilder : public PrefabBuilder {
public:
    static constexpr const char* kIdSpace = TilePrefab::kIdSpace;
    static constexpr const char* kSavePrefix = TilePrefab::kSavePrefix;
    static constexpr std::array<std::string_view, 6> kPathNames{"none", "straight", "corner",
                                                                "tee",  "cross",    "end"};

    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
