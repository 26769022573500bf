#pragma once

namespace crownfield {
class KindRegistry;
}

namespace crownfield::tiles {

// The map's kinds: land tiles, the walkable surface over them, and the decorations on them.
void RegisterKinds(KindRegistry& kinds);

}  // namespace crownfield::tiles
