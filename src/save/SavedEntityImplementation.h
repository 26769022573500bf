#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "save/SaveData.h"
#include "save/SavedEntity.h"

namespace engine {
class World;
}

namespace crownfield {

class SaveImplementation;

// The game's saved entity. It reports to the save manager set on it; when none is set it asks its world's
// default resolver (the economy points it at its manager's save manager), and without a resolver it takes
// the one SaveImplementation of the loaded scenes. What it finds is kept.
class SavedEntityImplementation : public SavedEntity<SaveData> {
public:
    using SaveManagerResolver = std::function<SaveImplementation*()>;

    SavedEntityImplementation() = default;
    SavedEntityImplementation(const SavedEntityImplementation& other)
        : SavedEntity<SaveData>(other), saveManager_(other.saveManager_) {}

    static void SetDefaultSaveManagerResolver(engine::World& world, SaveManagerResolver resolver);

    void SetSaveManager(SaveImplementation* manager);
    crownfield::SaveManager<SaveData>* SaveManager() override;

private:
    SaveImplementation* FindDefaultSaveManager() const;

    engine::Handle<SaveImplementation> saveManager_;
};

}  // namespace crownfield
