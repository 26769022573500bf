#pragma once

#include "save/OrderedMap.h"
#include "save/SavedEntityData.h"

namespace crownfield {

// The game's save record: every saved object's entry under the object's id. Entries keep their address for
// the record's life (saved objects hold them by reference); entries of objects that no longer exist stay
// and are written back as they were.
class SaveData {
public:
    SaveData() = default;
    SaveData(SaveData&&) noexcept = default;
    SaveData& operator=(SaveData&&) noexcept = default;

    OrderedMap<SavedEntityData> entities;
};

}  // namespace crownfield
