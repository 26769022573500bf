#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavigationSurfaceSettings.h"
#include "engine/navigation/NavigationTile.h"
#include "engine/navigation/TileMeshBuilder.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine::navigation {

// The walkable surface of the level: one navigation tile per land tile, so tiles can be unlocked and
// removed while the game runs. Neighbouring tiles join along their shared edges; a missing tile leaves
// a hole that paths go around.
class NavigationSurface {
public:
    explicit NavigationSurface(NavigationSurfaceSettings settings = {});
    ~NavigationSurface();
    NavigationSurface(const NavigationSurface&) = delete;
    NavigationSurface& operator=(const NavigationSurface&) = delete;

    const NavigationSurfaceSettings& Settings() const { return settings_; }

    // Builds the land tile at grid position (tileX, tileZ), replacing one already there, and rebuilds its
    // neighbours so they join it. False when nothing of the tile is walkable.
    bool AddTile(int tileX, int tileZ, const NavigationTile& tile = {});
    // Adds many tiles (a level loading), building each affected tile once instead of once per neighbour.
    void AddTiles(const std::vector<NavigationTilePlacement>& placements);
    // False when there was no such tile. Its neighbours are rebuilt with edges along the hole.
    bool RemoveTile(int tileX, int tileZ);
    bool HasTile(int tileX, int tileZ) const;
    size_t TileCount() const { return tiles_.size(); }
    void Clear();
    // Grid position of the land tile containing a world point.
    std::pair<int, int> TileAt(const Vector3& point) const;
    // Goes up whenever tiles change.
    uint64_t Revision() const { return revision_; }

    // The walkable point nearest to `point` no farther than `radius` from it.
    bool FindNearestPoint(const Vector3& point, float radius, Vector3& nearest) const;
    // Corners of the shortest walkable path, both ends included. False (and no corners) when either end is
    // off the surface or the path cannot reach `to`.
    bool FindPath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const;

    // The Detour objects, for the crowd.
    dtNavMesh& DetourMesh() { return *mesh_; }
    dtNavMeshQuery& DetourQuery() const { return *query_; }

private:
    using TileKey = std::pair<int, int>;
    struct DetourDeleter {
        void operator()(dtNavMesh* mesh) const;
        void operator()(dtNavMeshQuery* query) const;
    };

    void RebuildAround(int tileX, int tileZ);
    void CollectAround(int tileX, int tileZ, std::set<TileKey>& keys) const;
    void RebuildTile(int tileX, int tileZ);
    void RemoveMeshTile(int tileX, int tileZ);
    std::vector<PlacedTile> TilesAround(int tileX, int tileZ) const;
    bool HasPolygons(int tileX, int tileZ) const;

    NavigationSurfaceSettings settings_;
    TileMeshBuilder builder_;
    std::unique_ptr<dtNavMesh, DetourDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> query_;
    std::map<TileKey, NavigationTile> tiles_;
    uint64_t revision_ = 0;
};

}  // namespace engine::navigation
