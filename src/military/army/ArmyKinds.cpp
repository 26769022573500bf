#include "military/army/ArmyKinds.h"

#include "content/KindRegistry.h"
#include "military/army/BattleManagerBuilder.h"
#include "military/army/EnemyCampBuilder.h"

namespace crownfield::military::army {

void RegisterKinds(KindRegistry& kinds) {
    kinds.Register<BattleManagerBuilder>("battleManager");
    kinds.Register<EnemyCampBuilder>("enemyCamp");
}

}  // namespace crownfield::military::army
