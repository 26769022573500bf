/*
 * Scans a world's storages and reports those whose stock breaks the rules, as one readable line
 * each. It only reads, so it can run at any point between changes to the stocks, and an empty
 * result means no storage broke a rule.
 */
#include "resources/logistics/StorageInvariants.h"

#include <cmath>
#include <sstream>

#include "engine/core/World.h"
#include "resources/logistics/StorageController.h"

namespace crownfield {

namespace {

std::string NumberText(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string Name(const StorageController& storage) {
    return (storage.Currency() ? storage.Currency()->Title() : std::string("Unknown")) + " storage";
}

}  // namespace

std::vector<std::string> StorageInvariantProblems(const engine::World& world) {
    std::vector<std::string> problems;
    for (const StorageController* storage : world.FindObjectsOfType<StorageController>(true)) {
        const float stock = storage->StoredAmount();
        const float capacity = storage->Capacity();
        // A NaN stock compares false with everything, so the two range tests alone would let it
        // pass; this branch catches it first. A storage gets at most one line: 12 over a capacity
        // of 10 is reported, exactly 10 is not.
        if (!std::isfinite(stock) || stock < 0.0f)
            problems.push_back(Name(*storage) + " holds " + NumberText(stock) +
                               ": a stock is never negative or not finite");
        else if (capacity != StorageController::UNLIMITED && stock > capacity)
            problems.push_back(Name(*storage) + " holds " + NumberText(stock) + " over its capacity of " +
                               NumberText(capacity));
    }
    return problems;
}

}  // namespace crownfield
