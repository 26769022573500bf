#pragma once

#include <string>
#include <string_view>

#include "content/LevelReference.h"

namespace crownfield {

// The id of a level object's saved entity, which keys the object's entry in the save record: the save
// prefix of its kind, a colon, and the object's level id ("tile:c3", "zone:z1").
//
// - Stable: it depends on the prefix and the object's own "id" only, so it stays the same across runs
//   and across level edits that leave that id alone (moving the object, re-ordering or adding entries).
//   Changing a shipped object's id or a kind's prefix changes the key; list the old key among the
//   entity's former ids (SavedEntity::SetFormerIds) so the player's progress follows it.
// - Unique per level: the loader rejects an object whose derived id an earlier object already has (two
//   kinds that share a prefix, say), naming both places.
// - No fallback: an entry of a saving kind without an id is a load error at its path. An id made up
//   from the entry's place in the file would change whenever entries are added or re-ordered, and hand
//   one object's progress to another.
class SavedEntityId {
public:
    static constexpr char kSeparator = ':';

    // `prefix` is a constant of the kind's builder: not empty, without the separator, never renamed.
    static std::string Derive(std::string_view prefix, std::string_view levelId);
};

// An entry's level id together with the id of its saved entity.
struct SavedLevelId {
    LevelId level;
    std::string saved;  // empty when the entry has no usable id (already reported)
};

}  // namespace crownfield
