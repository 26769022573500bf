#pragma once

namespace crownfield {

// Where a save manager keeps its record's text.
enum class SaveLocation {
    KeyValueStore = 0,   // a string under the record's name in the settings store
    PersistentFile = 1,  // the file "<record name>.json" in the data folder
};

}  // namespace crownfield
