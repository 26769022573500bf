#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// An interface element: a scene object on the "UI" layer with a RectTransform.
SceneObject& CreateUiObject(World& world, std::string name, SceneObject* parent = nullptr);
// A root canvas object (Canvas + RectTransform) with the given sort order.
Canvas& CreateCanvas(World& world, std::string name, int sortOrder = 0);
// A world-space canvas standing at `anchor`'s position (it follows the anchor as its child), `size`
// canvas units with its pivot at the bottom middle, `worldUnitsPerCanvasUnit` world units each.
Canvas& CreateWorldCanvas(World& world, std::string name, SceneObject& anchor, Vector2 size,
                          float worldUnitsPerCanvasUnit);

}  // namespace engine::ui
