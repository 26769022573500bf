/*
 * Loads the default level by its resource name, building the full kind registry when the caller
 * gives none.
 */
#include "scenes/DefaultLevel.h"

#include "scenes/DefaultKinds.h"

namespace crownfield {

LevelLoadResult LoadDefaultLevel() {
    return LoadDefaultLevel(DefaultKinds());
}

LevelLoadResult LoadDefaultLevel(const KindRegistry& kinds) {
    return LevelLoader(kinds).LoadResource(kDefaultLevelName);
}

}  // namespace crownfield
