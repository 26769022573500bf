#include "scenes/DefaultLevel.h"

#include "scenes/DefaultKinds.h"

namespace crownfield {

LevelLoadResult LoadDefaultLevel() {
    const KindRegistry kinds = DefaultKinds();
    return LevelLoader(kinds).LoadResource(kDefaultLevelName);
}

}  // namespace crownfield
