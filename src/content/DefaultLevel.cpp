/*
 * Loads the level with the fixed default name, using the default kinds.
 */
#include "content/DefaultLevel.h"

#include "content/DefaultKinds.h"

namespace crownfield {

LevelLoadResult LoadDefaultLevel() {
    const KindRegistry kinds = DefaultKinds();
    return LevelLoader(kinds).LoadResource(kDefaultLevelName);
}

}  // namespace crownfield
