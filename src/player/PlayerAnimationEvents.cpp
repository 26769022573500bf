/*
 * Matches an animation event's name exactly, case included, and answers whether it is one of the
 * four known names.
 */
#include "player/PlayerAnimationEvents.h"

namespace crownfield {

bool PlayerAnimationEvents::OnAnimationEvent(std::string_view operation, int /*intParameter*/) {
    if (operation == HARVEST) {
        Harvest();
        return true;
    }
    if (operation == MINE) {
        Mine();
        return true;
    }
    return operation == ATTACK || operation == PLAY_EFFECT;
}

}  // namespace crownfield
