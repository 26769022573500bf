/*
 * Recomputes the layout of subtrees, either at once or through a list of marked roots kept per
 * world. MarkForRebuild climbs to the top of an unbroken chain of layout groups and records that
 * rectangle, and RebuildMarked later takes the list and rebuilds the roots still alive. A rebuild
 * gathers sizes from the children up, then applies them from the parents down.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSource.h"

namespace engine::ui {

namespace {

// Calls visit(T&) for each enabled component of `object` that is a T, in the order they were added.
template <class T, class Visit>
void ForEachEnabled(const SceneObject& object, Visit&& visit) {
    object.ForEachComponent([&visit](Component& component) {
        if (!component.IsEnabled())
            return;
        if (T* match = dynamic_cast<T*>(&component))
            visit(*match);
    });
}

void CalculateInputs(const SceneObject& object, RectAxis axis) {
    if (!object.IsActiveInHierarchy())
        return;
    // Children go first so that a source on this object can build on sizes they have just worked
    // out.
    for (SceneObject* child : object.GetChildren())
        CalculateInputs(*child, axis);
    ForEachEnabled<LayoutSource>(object, [axis](LayoutSource& source) {
        if (axis == RectAxis::Horizontal)
            source.CalculateLayoutInputHorizontal();
        else
            source.CalculateLayoutInputVertical();
    });
}

// Controllers that size their own rectangle go before those that size their children.
void ApplyControllers(const SceneObject& object, RectAxis axis) {
    if (!object.IsActiveInHierarchy())
        return;
    for (bool ownSize : {true, false}) {
        ForEachEnabled<LayoutController>(object, [axis, ownSize](LayoutController& controller) {
            if (controller.ControlsOwnSize() != ownSize)
                return;
            if (axis == RectAxis::Horizontal)
                controller.SetLayoutHorizontal();
            else
                controller.SetLayoutVertical();
        });
    }
    // Children come last because the controllers above may have just changed the rectangles that
    // their own controllers work from.
    for (SceneObject* child : object.GetChildren())
        ApplyControllers(*child, axis);
}

bool HasEnabledLayoutGroup(const SceneObject& object) {
    bool found = false;
    ForEachEnabled<LayoutGroup>(object, [&found](LayoutGroup&) { found = true; });
    return found;
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    const SceneObject& root = rect.GetObject();
    // Widths are fully applied before any vertical input is calculated, so a source can derive its
    // height from its final width.
    for (RectAxis axis : {RectAxis::Horizontal, RectAxis::Vertical}) {
        CalculateInputs(root, axis);
        ApplyControllers(root, axis);
    }
}

void LayoutRebuilder::MarkForRebuild(RectTransform& rect) {
    RectTransform* root = &rect;
    // For an element in a row inside a column, both layout groups, under a plain panel, the climb
    // stops at the panel and marks the column. Groups above the panel are not reached.
    for (RectTransform* parent = rect.GetParentRect(); parent != nullptr; parent = parent->GetParentRect()) {
        if (!HasEnabledLayoutGroup(parent->GetObject()))
            break;
        root = parent;
    }
    auto& marked = Marked(rect.GetWorld());
    // Many changes under one root leave a single mark, so it is rebuilt once.
    if (std::find(marked.begin(), marked.end(), root) == marked.end())
        marked.emplace_back(root);
}

void LayoutRebuilder::RebuildMarked(World& world) {
    // The list is taken out before the loop, so a mark made during a rebuild waits for the next
    // call instead of changing the vector being walked.
    auto marked = std::move(Marked(world));
    Marked(world).clear();
    for (auto& rect : marked) {
        // A rectangle may have gone since it was marked, in which case its handle gives null and
        // it is skipped.
        if (RectTransform* alive = rect.Get())
            ForceRebuildLayoutImmediate(*alive);
    }
}

struct LayoutRebuilder::Marks {
    std::vector<Handle<RectTransform>> rects;
};

bool LayoutRebuilder::HasMarked(const World& world) {
    // Find leaves the const world unchanged, and a world with no Marks yet counts as having
    // nothing marked. Marked, by contrast, creates them on first use.
    const Marks* marks = world.GetServices().Find<Marks>();
    return marks != nullptr && !marks->rects.empty();
}

void LayoutRebuilder::ClearMarked(World& world) {
    Marked(world).clear();
}

std::vector<Handle<RectTransform>>& LayoutRebuilder::Marked(World& world) {
    return world.GetServices().FindOrEmplace<Marks>().rects;
}

}  // namespace engine::ui
