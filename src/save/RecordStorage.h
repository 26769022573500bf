#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "save/SaveLocation.h"

namespace crownfield {

// Reads and writes the text of a save record by its name, in the settings store or in the data folder of
// the running game (see engine::ActiveWorld).
class RecordStorage {
public:
    static std::string FileNameFor(std::string_view recordName);

    // The stored text, empty when there is none; nothing when it exists but cannot be read.
    static std::optional<std::string> ReadText(SaveLocation location, std::string_view recordName);

    // Replaces the stored text completely; false (logged) when it could not be stored.
    static bool WriteText(SaveLocation location, std::string_view recordName, std::string_view text);

    // Keeps a record that cannot be read beside the save, so the next save cannot destroy it: the file is
    // renamed to "<name>.json.unreadable-<time>", a settings value is copied to "<name>.unreadable-<time>".
    // Returns the path kept, empty when keeping failed (logged).
    static std::string KeepUnreadable(SaveLocation location, std::string_view recordName,
                                      std::string_view text);
};

}  // namespace crownfield
