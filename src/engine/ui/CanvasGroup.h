#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

// Settings shared by an element and everything below it: opacity (multiplied down the tree), whether
// its buttons and fields react, and whether it takes part in hit tests at all. A group that does not
// block raycasts lets touches through to whatever lies beneath, its descendants included.
class CanvasGroup : public Component {
public:
    float GetAlpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool GetBlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

    // The product of the alphas of the enabled groups on `object` and its ancestors.
    static float AlphaAt(const SceneObject& object);
    // False when an enabled group on `object` or an ancestor is not interactable.
    static bool AllowsInteractionAt(const SceneObject& object);
    // False when an enabled group on `object` or an ancestor does not block raycasts.
    static bool BlocksRaycastsAt(const SceneObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine::ui
