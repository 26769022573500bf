#pragma once

namespace crownfield {
class KindRegistry;
}

namespace crownfield::player {

// The player's kinds: the hero.
void RegisterKinds(KindRegistry& kinds);

}  // namespace crownfield::player
