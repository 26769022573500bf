/*
 * Collects the root canvases, sorts them for drawing and walks a canvas tree to report its enabled
 * graphics. The walk carries opacity, raycast blocking and clipping down by value, so what one
 * branch adds does not leak into its siblings. Drawing order and hit testing both rest on the
 * order produced here.
 */
#include "engine/ui/CanvasTraversal.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

struct WalkState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;
};

// Does on the way down what the CanvasGroup queries do by climbing, so no graphic needs its own
// climb through the ancestors.
WalkState ApplyGroups(const SceneObject& object, WalkState state) {
    object.ForEachComponent([&state](Component& component) {
        auto* group = dynamic_cast<CanvasGroup*>(&component);
        if (group == nullptr || !group->IsEnabled())
            return;
        state.alpha *= group->GetAlpha();
        state.blocksRaycasts = state.blocksRaycasts && group->GetBlocksRaycasts();
    });
    return state;
}

WalkState ApplyMask(const SceneObject& object, WalkState state) {
    RectMask* mask = object.GetComponent<RectMask>();
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (mask == nullptr || !mask->IsEnabled() || rect == nullptr)
        return state;
    Rect screenRect = rect->GetScreenRect();
    // Nested masks narrow the clip to their overlap; an empty optional means no mask has applied
    // yet, so the first one sets the clip.
    state.clip = state.clip ? Rect::Intersect(*state.clip, screenRect) : screenRect;
    return state;
}

void Walk(SceneObject& object, Canvas& canvas, WalkState state,
          FunctionRef<void(const GraphicVisit&)> visit) {
    if (!object.IsActiveInHierarchy())
        return;
    // Groups come before the visit because they affect the graphics on their own object as well as
    // those below.
    state = ApplyGroups(object, state);
    object.ForEachComponent([&](Component& component) {
        auto* graphic = dynamic_cast<Graphic*>(&component);
        if (graphic != nullptr && graphic->IsEnabled())
            visit(GraphicVisit{*graphic, canvas, state.alpha, state.blocksRaycasts, state.clip});
    });
    // The mask is applied after the visit, so it clips the children and not the graphics on its
    // own object.
    WalkState childState = ApplyMask(object, state);
    for (SceneObject* child : object.GetChildren())
        Walk(*child, canvas, childState, visit);
}

}  // namespace

std::vector<Canvas*> RootCanvases(const World& world) {
    std::vector<Canvas*> roots;
    RootCanvases(world, roots);
    return roots;
}

void RootCanvases(const World& world, std::vector<Canvas*>& roots) {
    roots.clear();
    world.ForEachObjectOfType<Canvas>([&roots](Canvas& canvas) {
        if (canvas.IsEnabled() && canvas.IsRootCanvas())
            roots.push_back(&canvas);
    });
}

// Insertion sort: stable, and the handful of root canvases needs no buffer.
void SortInDrawOrder(std::vector<Canvas*>& roots) {
    // Must stay a strict ordering: equal canvases compare false both ways, which stops the shift
    // below and keeps ties in their incoming order.
    const auto before = [](const Canvas* a, const Canvas* b) {
        if (a->IsWorldSpace() != b->IsWorldSpace())
            return a->IsWorldSpace();
        if (a->IsWorldSpace())
            return a->GetWorldPlacement().depth > b->GetWorldPlacement().depth;
        return a->GetSortOrder() < b->GetSortOrder();
    };
    // Everything before i is already sorted; larger entries move up one place until the canvas
    // fits. Sort orders 2, 0, 1 become 0, 2, 1 and then 0, 1, 2.
    for (size_t i = 1; i < roots.size(); ++i) {
        Canvas* canvas = roots[i];
        size_t at = i;
        for (; at > 0 && before(canvas, roots[at - 1]); --at)
            roots[at] = roots[at - 1];
        roots[at] = canvas;
    }
}

std::vector<Canvas*> RootCanvasesInDrawOrder(const World& world) {
    std::vector<Canvas*> roots;
    RootCanvasesInDrawOrder(world, roots);
    return roots;
}

void RootCanvasesInDrawOrder(const World& world, std::vector<Canvas*>& roots) {
    RootCanvases(world, roots);
    SortInDrawOrder(roots);
}

void ForEachGraphicInDrawOrder(Canvas& canvas, FunctionRef<void(const GraphicVisit&)> visit) {
    Walk(canvas.GetObject(), canvas, WalkState{}, visit);
}

}  // namespace engine::ui
