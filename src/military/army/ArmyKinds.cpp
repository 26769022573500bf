/*
 * Connects four entry kinds with their builders and adds a line per barrack to the summary. The
 * summary is given the function itself, so the soldiers are counted when it is called with a
 * world, not at registration.
 */
#include "military/army/ArmyKinds.h"

#include <string>
#include <vector>

#include "content/KindRegistry.h"
#include "engine/core/World.h"
#include "military/army/BarrackBuilder.h"
#include "military/army/BarrackController.h"
#include "military/army/BarrackDialogBuilder.h"
#include "military/army/BattleManagerBuilder.h"
#include "military/army/EnemyCampBuilder.h"

namespace crownfield::military::army {

namespace {

// "soldiers: 3 of 5": the player's soldiers standing at each barrack over its maximum; nothing without a
// barrack.
std::vector<std::string> SoldierSummaryLines(const engine::World& world) {
    std::vector<std::string> lines;
    // The search includes inactive barracks, so one that is switched off still gets its line, with
    // its own count and maximum.
    for (const BarrackController* barrack : world.FindObjectsOfType<BarrackController>(true))
        lines.push_back("soldiers: " + std::to_string(barrack->NumSoldiers()) + " of " +
                        std::to_string(barrack->CurrentMaxSoldiers()));
    return lines;
}

}  // namespace

void RegisterKinds(KindRegistry& kinds) {
    kinds.Register<BarrackBuilder>("barrack");
    kinds.Register<BarrackDialogBuilder>("barrackDialog");
    kinds.Register<BattleManagerBuilder>("battleManager");
    kinds.Register<EnemyCampBuilder>("enemyCamp");
    kinds.Summary().Add(SoldierSummaryLines);
}

}  // namespace crownfield::military::army
