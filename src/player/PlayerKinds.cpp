#include "player/PlayerKinds.h"

#include "content/KindRegistry.h"
#include "player/HeroBuilder.h"

namespace crownfield::player {

void RegisterKinds(KindRegistry& kinds) {
    kinds.Register<HeroBuilder>("hero");
}

}  // namespace crownfield::player
