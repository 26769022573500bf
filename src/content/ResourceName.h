#pragma once

#include <string_view>

namespace crownfield {

// A resource name is a path under the content folder without its extension: one or more parts
// separated by '/', each made of letters, digits, '_', '-' and '.', not starting with '.'. So
// "GameSettings" and "levels/default" are names; "../save", "/etc/passwd", "a//b" and "C:x" are not,
// and no name can reach outside the content folder.
bool IsValidResourceName(std::string_view name);

}  // namespace crownfield
