/*
 * Ties the kind names "hero" and "playerUpgrades" to their builders; each name must match the
 * level data.
 */
#include "player/PlayerKinds.h"

#include "content/KindRegistry.h"
#include "player/HeroBuilder.h"
#include "player/PlayerUpgradesBuilder.h"

namespace crownfield::player {

void RegisterKinds(KindRegistry& kinds) {
    kinds.Register<HeroBuilder>("hero");
    kinds.Register<PlayerUpgradesBuilder>("playerUpgrades");
}

}  // namespace crownfield::player
