/*
 * Identifies what is being played, by the build's version string and a hash of the default level's
 * parsed JSON.
 */
#include "app/GameIdentity.h"

#include "content/Resources.h"
#include "engine/platform/BinaryStream.h"
#include "scenes/DefaultLevel.h"

namespace crownfield {

extern const char kBuiltGameVersion[];

std::string GameVersion() {
    return kBuiltGameVersion;
}

uint64_t DefaultLevelDigest() {
    const JsonResource level = Resources::LoadJson(kDefaultLevelName);
    // Hashes the document written out again, not the file's text.
    return level.document ? engine::Fnv1a64(level.document->dump()) : 0;
}

}  // namespace crownfield
