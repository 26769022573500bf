/*
 * Forwards an animation's harvest event from the model to the worker that owns it.
 */
#include "resources/logistics/WorkerAnimationEvents.h"

#include "engine/core/SceneObject.h"
#include "resources/logistics/WorkerController.h"

namespace crownfield {

void WorkerAnimationEvents::Harvest() {
    if (WorkerController* worker = GetObject().GetComponentInParent<WorkerController>())
        worker->Harvest();
}

bool WorkerAnimationEvents::OnAnimationEvent(std::string_view operation, int /*intParameter*/) {
    if (operation != HARVEST)
        return false;
    Harvest();
    // The event counts as handled even when no worker was found to strike.
    return true;
}

}  // namespace crownfield
