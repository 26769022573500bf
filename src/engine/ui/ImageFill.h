#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace engine::ui {

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts. Horizontal fills use Left or Right, vertical ones Bottom or Top; an origin the
// method cannot use counts as the method's first one (Left, Bottom). Radial fills start at any side's
// middle.
enum class FillOrigin { Left, Right, Bottom, Top };

struct FillSettings {
    FillMethod method = FillMethod::Radial360;
    FillOrigin origin = FillOrigin::Top;
    bool clockwise = true;  // radial fills only
    float amount = 1.0f;    // 0..1
};

// The filled part of an image as a polygon in normalised coordinates (0,0 bottom left, 1,1 top right).
// Horizontal and vertical fills give four corners counter-clockwise from the bottom left; radial fills
// give the centre first and then the swept outline, ready for a fan. Empty when nothing is filled.
std::vector<Vector2> FillPolygon(const FillSettings& fill);

}  // namespace engine::ui
