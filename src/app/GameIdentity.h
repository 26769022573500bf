#pragma once

#include <cstdint>
#include <string>

namespace crownfield {

// The build of the game: its repository commit, with "-dirty" when it was built from changed files.
std::string GameVersion();

// A fingerprint of the default level's content (its JSON, independent of spacing): any change to the
// level changes it. 0 when the level cannot be read.
uint64_t DefaultLevelDigest();

}  // namespace crownfield
