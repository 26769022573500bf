/*
 * Mirrors the locked state of the scene's land tiles into the navigation surface. Awake collects
 * the tiles, listens to their changes and does a first full sync; Start does a second one and from
 * then on single changes are passed through. `placed_` remembers which tiles were added and at
 * which grid place, so adding and removing stay paired.
 */
#include "tiles/WalkableTileField.h"

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"

namespace crownfield {

engine::navigation::NavigationSurfaceSettings WalkableTileField::SurfaceSettings(float landTileSize) {
    engine::navigation::NavigationSurfaceSettings settings;
    // With a size of 10 the grid starts at -5, so navigation tile 0 covers -5 to 5 around the land
    // tile centred at 0, and each tile is 20 cells of 0.5 across.
    settings.tileSize = landTileSize;
    // Land tiles are centred on whole multiples of their size, so the grid starts half a tile lower.
    settings.origin = {-landTileSize * 0.5f, 0.0f, -landTileSize * 0.5f};
    settings.cellSize = landTileSize / 20.0f;
    // The hero and the workers are about 1.5 units wide and 5.5 tall; the tiles' tops differ by a few
    // tenths, which they step over.
    settings.cellHeight = 0.2f;
    settings.agentRadius = 1.2f;
    settings.agentHeight = 6.0f;
    settings.agentMaxClimb = 1.0f;
    settings.pathQueryDistance = 5.0f;
    return settings;
}

engine::navigation::NavigationCrowdSettings WalkableTileField::CrowdSettings() {
    const engine::navigation::NavigationSurfaceSettings surface = SurfaceSettings();
    engine::navigation::NavigationCrowdSettings settings;
    // A quarter above the surface's agent radius: 1.2 gives 1.5.
    settings.maxAgentRadius = surface.agentRadius * 1.25f;
    settings.placementDistance = surface.pathQueryDistance;
    return settings;
}

bool WalkableTileField::IsWalkable(const TileController& tile) const {
    return placed_.contains(&tile);
}

void WalkableTileField::Awake() {
    for (TileController* tile : GetWorld().FindObjectsOfType<TileController>(true)) {
        if (tile->GetObject().GetScene() != GetObject().GetScene())
            continue;
        tiles_.emplace_back(tile);
        // Changes before Start are skipped here, since its full sync picks them up together. The
        // cast holds because the listener sits on a TileController's own event, which passes that
        // same object.
        tile->onStateChanged.AddListener(GetLifetime(), [this](UnlockableController& changed) {
            if (started_)
                Sync(static_cast<TileController&>(changed));
        });
    }
    SyncAll();
}

void WalkableTileField::Start() {
    SyncAll();
    started_ = true;
}

engine::navigation::NavigationSystem* WalkableTileField::Navigation() const {
    return GetWorld().GetServices().Find<engine::navigation::NavigationSystem>();
}

WalkableTileField::GridPlace WalkableTileField::GridPlaceOf(const TileController& tile) const {
    const engine::Vector3 centre = tile.GetTransform().GetPosition();
    // Rounds rather than truncates, so a centre at 29.999 with size 10 still gives 3 and not 2.
    return {static_cast<int>(std::lround(centre.x / landTileSize)),
            static_cast<int>(std::lround(centre.z / landTileSize))};
}

void WalkableTileField::SyncAll() {
    engine::navigation::NavigationSystem* navigation = Navigation();
    if (navigation == nullptr)
        return;
    std::vector<engine::navigation::NavigationTilePlacement> additions;
    for (const engine::Handle<TileController>& handle : tiles_) {
        TileController* tile = handle.Get();
        if (tile == nullptr)
            continue;
        // Locked tiles are removed one at a time straight away; only additions wait for the batch
        // below.
        if (!tile->Unlocked()) {
            Sync(*tile);
            continue;
        }
        if (placed_.contains(tile))
            continue;
        const GridPlace place = GridPlaceOf(*tile);
        additions.push_back({place.first, place.second, {tile->GetTransform().GetPosition().y, {}}});
        // Recorded before the batch is added, so a tile listed twice is queued once.
        placed_[tile] = place;
    }
    if (!additions.empty())
        navigation->Surface().AddTiles(additions);
}

void WalkableTileField::Sync(TileController& tile) {
    engine::navigation::NavigationSystem* navigation = Navigation();
    if (navigation == nullptr)
        return;
    const auto placed = placed_.find(&tile);
    // Acts only when the flag and the record disagree, so repeated calls neither add a tile twice
    // nor remove one that is not there.
    if (tile.Unlocked() && placed == placed_.end()) {
        const GridPlace place = GridPlaceOf(tile);
        navigation->Surface().AddTile(place.first, place.second, {tile.GetTransform().GetPosition().y, {}});
        placed_[&tile] = place;
    } else if (!tile.Unlocked() && placed != placed_.end()) {
        // Uses the stored place, not the current position, so the tile removed is the one that was
        // added.
        navigation->Surface().RemoveTile(placed->second.first, placed->second.second);
        placed_.erase(placed);
    }
}

void WalkableTileField::OnDestroy() {
    engine::navigation::NavigationSystem* navigation = Navigation();
    if (navigation == nullptr)
        return;
    // Needs only the stored places; the tile pointers are not followed, as their objects may
    // already be gone.
    for (const auto& [tile, place] : placed_)
        navigation->Surface().RemoveTile(place.first, place.second);
    placed_.clear();
}

}  // namespace crownfield
