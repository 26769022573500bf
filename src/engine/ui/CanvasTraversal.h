#pragma once

#include <optional>
#include <vector>

#include "engine/core/FunctionRef.h"
#include "engine/ui/Rect.h"

namespace engine {
class World;
}

namespace engine::ui {

class Canvas;
class Graphic;

// One graphic reached by walking a canvas, with what its ancestors impose on it.
struct GraphicVisit {
    Graphic& graphic;
    Canvas& canvas;
    float alpha;               // canvas groups' opacity
    bool blocksRaycasts;       // false inside a group that lets touches through
    std::optional<Rect> clip;  // screen rectangle of the enclosing masks
};

// Active root canvases of the loaded scenes, in hierarchy order; the second form fills `roots` (emptied
// first), so a caller that keeps the list allocates nothing once it has grown.
std::vector<Canvas*> RootCanvases(const World& world);
void RootCanvases(const World& world, std::vector<Canvas*>& roots);
// Puts root canvases in draw order: world-space canvases first, farthest first by their last placement,
// then screen-space canvases in ascending sort order; ties keep their order.
void SortInDrawOrder(std::vector<Canvas*>& roots);
// Both at once.
std::vector<Canvas*> RootCanvasesInDrawOrder(const World& world);
void RootCanvasesInDrawOrder(const World& world, std::vector<Canvas*>& roots);

// Every enabled graphic on the active objects under `canvas`, in draw order: parents before children,
// siblings in order, so later ones are drawn over earlier ones.
void ForEachGraphicInDrawOrder(Canvas& canvas, FunctionRef<void(const GraphicVisit&)> visit);

}  // namespace engine::ui
