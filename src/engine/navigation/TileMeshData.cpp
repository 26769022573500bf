/*
 * Defining the deleter here keeps Detour's allocation header out of the class's header.
 */
#include "engine/navigation/TileMeshData.h"

#include <DetourAlloc.h>

namespace engine::navigation {

void TileMeshData::DetourFree::operator()(unsigned char* data) const {
    dtFree(data);
}

}  // namespace engine::navigation
