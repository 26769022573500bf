/*
 * Combines the settings of the enabled canvas groups on an object and its ancestors. The three
 * queries share one walk up the parents and start from the value that changes nothing, so an
 * object without groups is opaque, interactive and hit-testable.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace engine::ui {

namespace {

// Visits several groups on one object too: two with alpha 0.5 give 0.25. A disabled group is
// skipped, but the walk continues above it.
template <class Visit>
void ForEachEnabledGroup(const SceneObject& object, Visit&& visit) {
    for (const SceneObject* at = &object; at != nullptr; at = at->GetParent()) {
        at->ForEachComponent([&visit](Component& component) {
            auto* group = dynamic_cast<CanvasGroup*>(&component);
            if (group != nullptr && group->IsEnabled())
                visit(*group);
        });
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const SceneObject& object) {
    float alpha = 1.0f;
    ForEachEnabledGroup(object, [&](const CanvasGroup& group) { alpha *= group.GetAlpha(); });
    return alpha;
}

bool CanvasGroup::AllowsInteractionAt(const SceneObject& object) {
    bool allowed = true;
    ForEachEnabledGroup(object,
                        [&](const CanvasGroup& group) { allowed = allowed && group.IsInteractable(); });
    return allowed;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
    bool blocks = true;
    ForEachEnabledGroup(object,
                        [&](const CanvasGroup& group) { blocks = blocks && group.GetBlocksRaycasts(); });
    return blocks;
}

}  // namespace engine::ui
