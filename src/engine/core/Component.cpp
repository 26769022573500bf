/*
 * Forwards a component's lookups to its scene object and reports enable changes to the world.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::GetTransform() const {
    // Needs an attached component, as the object pointer is not checked.
    return object_->GetTransform();
}

World& Component::GetWorld() const {
    return object_->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // The flag is already stored, so an unattached component keeps the setting without any
    // notification.
    if (object_ != nullptr && IsAlive())
        object_->GetWorld().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && IsAlive() && object_ != nullptr && object_->IsActiveInHierarchy();
}

}  // namespace engine
