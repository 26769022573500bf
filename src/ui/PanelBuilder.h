#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "panel": a flat-coloured rectangle on a canvas (an Image without a picture).
//   name    (default "Panel")
//   color   (default translucent dark)
//   anchor, anchorMin, anchorMax, pivot, size, position   see RectPlacement
class PanelBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
