/*
 * Joins prefix and level id: "tile" and "c3" reserve 4 + 1 + 2 characters for "tile:c3".
 */
#include "content/SavedEntityId.h"

namespace crownfield {

std::string SavedEntityId::Derive(std::string_view prefix, std::string_view levelId) {
    std::string id;
    id.reserve(prefix.size() + 1 + levelId.size());
    id.append(prefix).append(1, kSeparator).append(levelId);
    return id;
}

}  // namespace crownfield
