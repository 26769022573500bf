#include "player/PlayerAnimationEvents.h"

namespace crownfield {

bool PlayerAnimationEvents::OnAnimationEvent(std::string_view operation) {
    if (operation != HARVEST)
        return false;
    Harvest();
    return true;
}

}  // namespace crownfield
