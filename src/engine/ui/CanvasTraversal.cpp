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

WalkState ApplyGroups(const SceneObject& object, WalkState state) {
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->IsEnabled())
            continue;
        state.alpha *= group->GetAlpha();
        state.blocksRaycasts = state.blocksRaycasts && group->GetBlocksRaycasts();
    }
    return state;
}

WalkState ApplyMask(const SceneObject& object, WalkState state) {
    RectMask* mask = object.GetComponent<RectMask>();
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (mask == nullptr || !mask->IsEnabled() || rect == nullptr)
        return state;
    Rect screenRect = rect->GetScreenRect();
    state.clip = state.clip ? Rect::Intersect(*state.clip, screenRect) : screenRect;
    return state;
}

void Walk(SceneObject& object, Canvas& canvas, WalkState state,
          const std::function<void(const GraphicVisit&)>& visit) {
    if (!object.IsActiveInHierarchy())
        return;
    state = ApplyGroups(object, state);
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->IsEnabled())
            visit(GraphicVisit{*graphic, canvas, state.alpha, state.blocksRaycasts, state.clip});
    }
    WalkState childState = ApplyMask(object, state);
    for (SceneObject* child : object.GetChildren())
        Walk(*child, canvas, childState, visit);
}

}  // namespace

std::vector<Canvas*> RootCanvases(const World& world) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
        if (canvas->IsEnabled() && canvas->IsRootCanvas())
            roots.push_back(canvas);
    }
    return roots;
}

void SortInDrawOrder(std::vector<Canvas*>& roots) {
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->IsWorldSpace() != b->IsWorldSpace())
            return a->IsWorldSpace();
        if (a->IsWorldSpace())
            return a->GetWorldPlacement().depth > b->GetWorldPlacement().depth;
        return a->GetSortOrder() < b->GetSortOrder();
    });
}

std::vector<Canvas*> RootCanvasesInDrawOrder(const World& world) {
    std::vector<Canvas*> roots = RootCanvases(world);
    SortInDrawOrder(roots);
    return roots;
}

void ForEachGraphicInDrawOrder(Canvas& canvas, const std::function<void(const GraphicVisit&)>& visit) {
    Walk(canvas.GetObject(), canvas, WalkState{}, visit);
}

}  // namespace engine::ui
