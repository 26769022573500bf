/*
 * Finds the save manager a saved entity reports to and keeps it in a handle. The search runs when
 * a manager is asked for and the handle is empty, so a search that finds nothing is repeated at
 * the next request.
 */
#include "save/SavedEntityImplementation.h"

#include <utility>

#include "engine/core/World.h"
#include "save/SaveImplementation.h"

namespace crownfield {
namespace {

// The default resolver of one world, kept in its services.
struct DefaultSaveManagerResolver {
    SavedEntityImplementation::SaveManagerResolver resolve;
};

}  // namespace

void SavedEntityImplementation::SetDefaultSaveManagerResolver(engine::World& world,
                                                              SaveManagerResolver resolver) {
    world.GetServices().FindOrEmplace<DefaultSaveManagerResolver>().resolve = std::move(resolver);
}

void SavedEntityImplementation::SetSaveManager(SaveImplementation* manager) {
    saveManager_ = manager;
}

SaveManager<SaveData>* SavedEntityImplementation::SaveManager() {
    if (!saveManager_) {
        if (SaveImplementation* found = FindDefaultSaveManager())
            saveManager_ = found;
    }
    return saveManager_.Get();
}

SaveImplementation* SavedEntityImplementation::FindDefaultSaveManager() const {
    const auto* resolver = GetWorld().GetServices().Find<DefaultSaveManagerResolver>();
    // A resolver that is set has the last word: when it returns null, the scenes are not searched.
    if (resolver != nullptr && resolver->resolve)
        return resolver->resolve();
    const auto managers = GetWorld().FindObjectsOfType<SaveImplementation>(true);
    // With no manager, or with two or more, there is no single choice, so the result is null.
    return managers.size() == 1 ? managers.front() : nullptr;
}

}  // namespace crownfield
