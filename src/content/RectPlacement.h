#pragma once

#include "content/LevelNode.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace crownfield {

// Where an interface element sits in its parent, in canvas units:
//   anchor     a point of the parent (0,0 bottom left, 1,1 top right; default the centre), or
//   anchorMin, anchorMax   a span of the parent (each defaults to the anchor)
//   pivot      the element's own reference point (default: the anchor, so a corner anchor keeps the
//              element inside that corner)
//   size       added to the anchors' span (default [100, 100])
//   position   of the pivot relative to the anchors (default [0, 0])
struct RectPlacement {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 size{100.0f, 100.0f};
    engine::Vector2 position{};

    static RectPlacement Read(LevelNode& entry);
    void ApplyTo(engine::ui::RectTransform& rect) const;
};

}  // namespace crownfield
