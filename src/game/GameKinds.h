#pragma once

namespace crownfield {
class KindRegistry;
}

namespace crownfield::game {

// The game flow's kinds: the game manager, the scene's camera and light, the settings dialog.
void RegisterKinds(KindRegistry& kinds);

}  // namespace crownfield::game
