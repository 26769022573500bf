/*
 * Connects the level entry kind "developerTools" to the builder class that reads such entries.
 */
#include "game/devtools/DevtoolsKinds.h"

#include "content/KindRegistry.h"
#include "game/devtools/DeveloperToolsBuilder.h"

namespace crownfield::game::devtools {

void RegisterKinds(KindRegistry& kinds) {
    kinds.Register<DeveloperToolsBuilder>("developerTools");
}

}  // namespace crownfield::game::devtools
