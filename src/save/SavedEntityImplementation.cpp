#include "save/SavedEntityImplementation.h"

#include <utility>

#include "engine/core/World.h"
#include "save/SaveImplementation.h"

namespace crownfield {
namespace {

SavedEntityImplementation::SaveManagerResolver& DefaultResolver() {
    static SavedEntityImplementation::SaveManagerResolver resolver;
    return resolver;
}

}  // namespace

void SavedEntityImplementation::SetDefaultSaveManagerResolver(SaveManagerResolver resolver) {
    DefaultResolver() = std::move(resolver);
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
    if (DefaultResolver())
        return DefaultResolver()();
    const auto managers = GetWorld().FindObjectsOfType<SaveImplementation>(true);
    return managers.size() == 1 ? managers.front() : nullptr;
}

}  // namespace crownfield
