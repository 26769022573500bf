/*
 * Filters trigger contacts down to collectibles and passes them on through an event.
 */
#include "player/OreCollectorController.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/TriggerVolume.h"
#include "resources/CollectibleController.h"

namespace crownfield {

void OreCollectorController::OnTriggerEnter(engine::physics::TriggerVolume& other) {
    engine::SceneObject& object = other.GetObject();
    if (!object.CompareTag(CollectibleController::TAG))
        return;
    // The tag alone does not prove the component is there, so both are checked.
    if (CollectibleController* collectible = object.GetComponent<CollectibleController>())
        onCollectOre.Invoke(*collectible, GetObject());
}

}  // namespace crownfield
