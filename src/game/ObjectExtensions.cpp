#include "game/ObjectExtensions.h"

#include "engine/core/World.h"

namespace crownfield::ObjectExtensions {

// Destroying an object detaches it at once, which is what makes the child count fall immediately.
void DestroyChildren(engine::SceneObject& parent) {
    while (engine::SceneObject* child = parent.GetChild(0))
        child->GetWorld().Destroy(*child);
}

void DestroyChildren(engine::SceneObject& parent, const std::function<void(engine::SceneObject&)>& callback) {
    while (engine::SceneObject* child = parent.GetChild(0)) {
        child->SetParent(nullptr, false);
        if (callback)
            callback(*child);
        child->GetWorld().Destroy(*child);
    }
}

}  // namespace crownfield::ObjectExtensions
