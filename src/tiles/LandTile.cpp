/*
 * Holds the tile's neighbours as handles, one slot for each TileDirection value, and counts the
 * slots whose object is still alive, so the count can drop without a call to SetNeighbour.
 */
#include "tiles/LandTile.h"

namespace crownfield {

engine::SceneObject* LandTile::GetNeighbour(TileDirection direction) const {
    return neighbours_[static_cast<size_t>(direction)].Get();
}

void LandTile::SetNeighbour(TileDirection direction, engine::SceneObject* neighbour) {
    neighbours_[static_cast<size_t>(direction)] = engine::Handle<engine::SceneObject>(neighbour);
}

int LandTile::NeighbourCount() const {
    int count = 0;
    for (const auto& neighbour : neighbours_)
        count += neighbour.IsAlive() ? 1 : 0;
    return count;
}

}  // namespace crownfield
