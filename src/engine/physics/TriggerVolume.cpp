/*
 * Holds a volume's trigger flag and filters, and passes its reports on. The setters store the new
 * value before notifying through OnShapeChanged or OnFilterChanged. ReactsTo judges one direction
 * only, so one volume of a pair may react while the other does not.
 */
#include "engine/physics/TriggerVolume.h"

#include <algorithm>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/physics/TriggerListener.h"

namespace engine::physics {

void TriggerVolume::SetTrigger(bool isTrigger) {
    if (isTrigger_ == isTrigger)
        return;
    isTrigger_ = isTrigger;
    OnShapeChanged();
}

void TriggerVolume::SetReactsTo(LayerMask layers) {
    reactsTo_ = layers;
    OnFilterChanged();
}

void TriggerVolume::SetTagFilter(std::vector<std::string> tags) {
    tagFilter_ = std::move(tags);
    OnFilterChanged();
}

bool TriggerVolume::ReactsTo(const TriggerVolume& other) const {
    const SceneObject& object = other.GetObject();
    if (!reactsTo_.Contains(object.GetLayer()))
        return false;
    // An empty tag filter accepts any object on a matching layer; otherwise one matching tag is
    // enough.
    return tagFilter_.empty() ||
           std::any_of(tagFilter_.begin(), tagFilter_.end(),
                       [&object](const std::string& tag) { return object.CompareTag(tag); });
}

void TriggerVolume::Report(TriggerVolume& other, bool entered) {
    (entered ? onTriggerEnter : onTriggerExit).Invoke(other);
    GetObject().ForEachComponent([&](Component& component) {
        // A listener may destroy another one or this volume while it runs.
        if (!IsAlive())
            return;
        // Null for components that do not implement the listener interface.
        auto* listener = dynamic_cast<ITriggerListener*>(&component);
        if (listener == nullptr)
            return;
        if (entered) {
            listener->OnTriggerEnter(other);
        } else {
            listener->OnTriggerExit(other);
        }
    });
}

}  // namespace engine::physics
