/*
 * Adds the logistics builders to the kind registry, with a summary and an invariant check for
 * storages. Registering hands over the two functions without calling them; they are run later on a
 * world. StorageSummaryLines reads that world without changing it and gives one line for each
 * storage it finds.
 */
#include "resources/logistics/LogisticsKinds.h"

#include <string>
#include <vector>

#include "content/KindRegistry.h"
#include "engine/core/World.h"
#include "idle/FormatCoins.h"
#include "resources/logistics/ResourceRouteBuilder.h"
#include "resources/logistics/StorageBuilder.h"
#include "resources/logistics/StorageController.h"
#include "resources/logistics/StorageDialogBuilder.h"
#include "resources/logistics/StorageInvariants.h"
#include "resources/logistics/TradingPostBuilder.h"

namespace crownfield::resources::logistics {

namespace {

// "Wood storage: 12/50, 1 worker": each storage's stock (over its capacity) and its workers at work, the
// storages on closed land too; a kingdom's storage is named with its kingdom ("Wood (kingdom_east)
// storage: 0/60, 2 workers").
std::vector<std::string> StorageSummaryLines(const engine::World& world) {
    std::vector<std::string> lines;
    // `true` takes in inactive objects, which is how storages on closed land get a line.
    for (const StorageController* storage : world.FindObjectsOfType<StorageController>(true)) {
        std::string name = storage->Currency() ? storage->Currency()->Title() : "Unknown";
        if (const KingdomController* kingdom = storage->Kingdom())
            name.append(" (").append(kingdom->id).append(")");
        std::string stock = IdleFramework::FormatCoins(storage->StoredAmount());
        // A negative capacity puts no limit in the line: the stock stands alone, as "12" instead
        // of "12/50". A capacity of 0 is still written.
        if (storage->Capacity() >= 0.0f)
            stock.append("/").append(IdleFramework::FormatCoins(storage->Capacity()));
        // Hidden workers count as 0, even while the storage has them in its list.
        const int workers = storage->WorkersShown() ? static_cast<int>(storage->Workers().size()) : 0;
        lines.push_back(name + " storage: " + stock + ", " + std::to_string(workers) +
                        (workers == 1 ? " worker" : " workers"));
    }
    return lines;
}

}  // namespace

// The strings are the names by which level entries ask for a kind, so changing one breaks the
// levels that use it.
void RegisterKinds(KindRegistry& kinds) {
    kinds.Register<StorageBuilder>("storage");
    kinds.Register<StorageDialogBuilder>("storageDialog");
    kinds.Register<StorageCapacityButtonBuilder>("storageCapacityButton");
    kinds.Register<TradingPostBuilder>("tradingPost");
    kinds.Register<ResourceRouteBuilder>("resourceRoute");
    kinds.Register<HouseBuilder>("house");
    kinds.Summary().Add(StorageSummaryLines);
    kinds.Invariants().Add(StorageInvariantProblems);
}

}  // namespace crownfield::resources::logistics
