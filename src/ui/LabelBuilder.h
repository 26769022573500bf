#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "label": a line of text on a canvas.
//   text       what it says
//   name       (default "Label")
//   fontSize   in canvas units (default 32)
//   color      (default white)
//   alignment  "upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter" (default),
//              "middleRight", "lowerLeft", "lowerCenter", "lowerRight"
//   wrap       wrap at the rectangle's width (default false)
//   anchor, anchorMin, anchorMax, pivot, size, position   see RectPlacement
class LabelBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
