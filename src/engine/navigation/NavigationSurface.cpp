/*
 * Keeps a map of land tiles and turns it into a Detour navigation mesh that answers nearest-point
 * and path queries. Adding or removing a tile changes the map first; then the tile and its present
 * neighbours are built again from the map, because a mesh tile's edges depend on what lies beside
 * it. The revision goes up once per change, so users can notice it. The map may hold a tile
 * without a mesh, when nothing of it is walkable or its build failed; queries see only the mesh.
 */
#include "engine/navigation/NavigationSurface.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/navigation/DetourVector.h"
#include "engine/platform/Log.h"

namespace engine::navigation {
namespace {

// A default filter accepts polygons that have at least one flag set, so those packed with flag 0
// are neither found nor crossed.
const dtQueryFilter& WalkableFilter() {
    static const dtQueryFilter filter;
    return filter;
}

}  // namespace

void NavigationSurface::DetourDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

void NavigationSurface::DetourDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

// The builder is made from the settings_ member, so settings_ has to stay declared before builder_
// in the class.
NavigationSurface::NavigationSurface(NavigationSurfaceSettings settings)
    : settings_(settings), builder_(settings_), mesh_(dtAllocNavMesh()), query_(dtAllocNavMeshQuery()) {
    dtNavMeshParams params{};
    params.tileWidth = settings_.tileSize;
    params.tileHeight = settings_.tileSize;
    params.orig[0] = settings_.origin.x;
    params.orig[1] = settings_.origin.y;
    params.orig[2] = settings_.origin.z;
    params.maxTiles = settings_.maxTiles;
    params.maxPolys = settings_.maxPolygonsPerTile;
    // Detour packs tile, polygon and a reuse counter into 32 bits; too many tiles or polygons do not fit.
    if (!mesh_ || !query_ || dtStatusFailed(mesh_->init(&params)) ||
        dtStatusFailed(query_->init(mesh_.get(), settings_.maxSearchNodes)))
        throw std::invalid_argument("navigation surface: maxTiles × maxPolygonsPerTile is too large");
}

NavigationSurface::~NavigationSurface() = default;

bool NavigationSurface::AddTile(int tileX, int tileZ, const NavigationTile& tile) {
    tiles_[{tileX, tileZ}] = tile;
    RebuildAround(tileX, tileZ);
    ++revision_;
    return HasPolygons(tileX, tileZ);
}

void NavigationSurface::AddTiles(const std::vector<NavigationTilePlacement>& placements) {
    std::set<TileKey> affected;
    for (const NavigationTilePlacement& placement : placements)
        tiles_[{placement.tileX, placement.tileZ}] = placement.tile;
    // Runs only after all placements are stored, so each build sees its final neighbours. The set
    // drops repeats: two adjacent tiles on an empty surface take two builds here, but three
    // through AddTile (one, then both).
    for (const NavigationTilePlacement& placement : placements)
        CollectAround(placement.tileX, placement.tileZ, affected);
    for (const TileKey& key : affected)
        RebuildTile(key.first, key.second);
    ++revision_;
}

bool NavigationSurface::RemoveTile(int tileX, int tileZ) {
    if (tiles_.erase({tileX, tileZ}) == 0)
        return false;
    // RebuildAround visits only tiles still in the map, so the mesh of the erased one has to be
    // taken out here.
    RemoveMeshTile(tileX, tileZ);
    RebuildAround(tileX, tileZ);
    ++revision_;
    return true;
}

bool NavigationSurface::HasTile(int tileX, int tileZ) const {
    return tiles_.contains({tileX, tileZ});
}

void NavigationSurface::Clear() {
    for (const auto& [key, tile] : tiles_)
        RemoveMeshTile(key.first, key.second);
    tiles_.clear();
    ++revision_;
}

std::pair<int, int> NavigationSurface::TileAt(const Vector3& point) const {
    // Floor, not a plain cast, keeps the grid right below the origin: with origin 0 and size 10, x
    // = -0.5 belongs to tile -1, while truncation would give 0.
    return {static_cast<int>(std::floor((point.x - settings_.origin.x) / settings_.tileSize)),
            static_cast<int>(std::floor((point.z - settings_.origin.z) / settings_.tileSize))};
}

bool NavigationSurface::FindNearestPoint(const Vector3& point, float radius, Vector3& nearest) const {
    // Written this way round so that a NaN radius is refused as well as a negative one.
    if (!(radius >= 0.0f))
        return false;
    const DetourVector centre(point);
    const float halfExtents[3] = {radius, radius, radius};
    dtPolyRef polygon = 0;
    DetourVector found;
    if (dtStatusFailed(
            query_->findNearestPoly(centre.xyz, halfExtents, &WalkableFilter(), &polygon, found.xyz)) ||
        polygon == 0)
        return false;
    // Detour searches a box, whose corners lie about 1.73 × radius from its centre. A hit out
    // there is beyond the promised distance, so it is refused and `nearest` stays as it was.
    if (Vector3::Distance(found.ToVector3(), point) > radius)
        return false;
    nearest = found.ToVector3();
    return true;
}

bool NavigationSurface::FindPath(const Vector3& from, const Vector3& to,
                                 std::vector<Vector3>& corners) const {
    corners.clear();
    const float reach = settings_.pathQueryDistance;
    const float halfExtents[3] = {reach, reach, reach};
    const DetourVector fromPoint(from);
    const DetourVector toPoint(to);
    dtPolyRef start = 0;
    dtPolyRef end = 0;
    DetourVector startOnSurface;
    DetourVector endOnSurface;
    // The statuses need no check: a search that finds nothing leaves its polygon reference at 0,
    // which is tested below.
    query_->findNearestPoly(fromPoint.xyz, halfExtents, &WalkableFilter(), &start, startOnSurface.xyz);
    query_->findNearestPoly(toPoint.xyz, halfExtents, &WalkableFilter(), &end, endOnSurface.xyz);
    if (start == 0 || end == 0)
        return false;

    std::vector<dtPolyRef> polygons(static_cast<size_t>(settings_.maxPathPolygons));
    int polygonCount = 0;
    const dtStatus status =
        query_->findPath(start, end, startOnSurface.xyz, endOnSurface.xyz, &WalkableFilter(), polygons.data(),
                         &polygonCount, settings_.maxPathPolygons);
    // Detour reports success even for a path that ends short of the goal or runs out of search
    // nodes, so the last polygon must also be the one under `to`.
    if (dtStatusFailed(status) || dtStatusDetail(status, DT_PARTIAL_RESULT) || polygonCount == 0 ||
        polygons[static_cast<size_t>(polygonCount - 1)] != end)
        return false;

    // A path through n polygons crosses n - 1 shared edges; with at most one corner on each, plus
    // both ends, n + 1 corners are enough.
    const int maxCorners = settings_.maxPathPolygons + 1;
    std::vector<float> cornerPoints(static_cast<size_t>(maxCorners) * 3);
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(startOnSurface.xyz, endOnSurface.xyz, polygons.data(),
                                                polygonCount, cornerPoints.data(), nullptr, nullptr,
                                                &cornerCount, maxCorners)))
        return false;
    for (int i = 0; i < cornerCount; ++i)
        corners.push_back(DetourVector::FromArray(&cornerPoints[static_cast<size_t>(i) * 3]));
    return true;
}

void NavigationSurface::RebuildAround(int tileX, int tileZ) {
    std::set<TileKey> affected;
    CollectAround(tileX, tileZ, affected);
    for (const TileKey& key : affected)
        RebuildTile(key.first, key.second);
}

void NavigationSurface::CollectAround(int tileX, int tileZ, std::set<TileKey>& keys) const {
    for (int dz = -1; dz <= 1; ++dz) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (HasTile(tileX + dx, tileZ + dz))
                keys.insert({tileX + dx, tileZ + dz});
        }
    }
}

void NavigationSurface::RebuildTile(int tileX, int tileZ) {
    TileMeshData data = builder_.Build(tileX, tileZ, TilesAround(tileX, tileZ));
    // The old mesh tile goes even when the new data is empty, otherwise agents could still walk on
    // ground that no longer exists. It must go before addTile, which refuses an occupied grid
    // position.
    RemoveMeshTile(tileX, tileZ);
    if (data.IsEmpty())
        return;
    const int size = data.Size();
    unsigned char* owned = data.Release();
    // With DT_TILE_FREE_DATA the mesh owns the buffer only once addTile succeeds; after a failure
    // it is still ours to free.
    if (dtStatusFailed(mesh_->addTile(owned, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(owned);
        Log::Error("[Navigation] tile (" + std::to_string(tileX) + ", " + std::to_string(tileZ) +
                   ") could not join the surface (more than maxTiles?)");
    }
}

void NavigationSurface::RemoveMeshTile(int tileX, int tileZ) {
    if (const dtTileRef tile = mesh_->getTileRefAt(tileX, tileZ, 0); tile != 0)
        mesh_->removeTile(tile, nullptr, nullptr);
}

std::vector<PlacedTile> NavigationSurface::TilesAround(int tileX, int tileZ) const {
    std::vector<PlacedTile> around;
    for (int dz = -1; dz <= 1; ++dz) {
        for (int dx = -1; dx <= 1; ++dx) {
            // The entries point into tiles_, so the list is valid only while the map is not
            // changed. The tile itself is included along with its neighbours.
            if (auto found = tiles_.find({tileX + dx, tileZ + dz}); found != tiles_.end())
                around.push_back({tileX + dx, tileZ + dz, &found->second});
        }
    }
    return around;
}

bool NavigationSurface::HasPolygons(int tileX, int tileZ) const {
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*mesh_).getTileAt(tileX, tileZ, 0);
    return tile != nullptr && tile->header != nullptr && tile->header->polyCount > 0;
}

}  // namespace engine::navigation
