#pragma once

#include "save/SavedEntityData.h"

namespace crownfield {

// A component with state to keep. It registers with the nearest saved entity on its object or above it
// (SaveManager<SaveData>::AddListener(this) at creation), marks itself dirty after each change
// (SaveManager<SaveData>::SetDirty(this)), and reads and writes its own keys of the shared entry here.
class ISavedEntityListener {
public:
    virtual ~ISavedEntityListener() = default;

    // Write this component's keys into the entry.
    virtual void SaveState(SavedEntityData& entry) = 0;
    // Read this component's keys from the entry (as a rule with its current values as defaults) and apply
    // them.
    virtual void LoadSavedState(SavedEntityData& entry) = 0;
};

}  // namespace crownfield
