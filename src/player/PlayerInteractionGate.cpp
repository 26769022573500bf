/*
 * An object without a PlayerController lets every interaction through; the controller is looked up
 * at each question, not kept.
 */
#include "player/PlayerInteractionGate.h"

#include "engine/core/SceneObject.h"
#include "interaction/InteractionTrigger.h"
#include "player/PlayerController.h"

namespace crownfield {

bool PlayerInteractionGate::CanInteract(const InteractionTrigger& trigger) const {
    const auto* player = GetObject().GetComponent<PlayerController>();
    return player == nullptr || player->CanInteract(&trigger);
}

}  // namespace crownfield
