/*
 * Builds the Detour data for one land tile with Recast. The ground squares of the tile and its
 * neighbours are turned into voxels, blocked areas are cut out, the rest is shrunk by the agent
 * radius, and what remains is traced into contours, polygons and a detail mesh. The neighbours
 * only matter within a border around the tile, which is left out of the result but decides whether
 * an edge stays open. Heights are then put back on the exact ground before packing. Each stage
 * reads the one before it, so their order is fixed.
 */
#include "engine/navigation/TileMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"

namespace engine::navigation {
namespace {

// Polygon flag every walkable polygon carries; Detour's query filters skip polygons without flags.
constexpr unsigned short kWalkableFlag = 1;
// Detour polygons hold at most six vertices, and its data builder refuses a larger limit.
constexpr int kMaxVerticesPerPolygon = 6;

// One deleter with an overload per Recast type, so every early return in the build frees what was
// allocated so far.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

void LogFailure(int tileX, int tileZ, const char* step) {
    Log::Error("[Navigation] tile (" + std::to_string(tileX) + ", " + std::to_string(tileZ) + "): " + step +
               " failed");
}

// World x of the west edge of column `tileX`.
float TileMinX(const NavigationSurfaceSettings& settings, int tileX) {
    return settings.origin.x + static_cast<float>(tileX) * settings.tileSize;
}

// World z of the south edge of row `tileZ`.
float TileMinZ(const NavigationSurfaceSettings& settings, int tileZ) {
    return settings.origin.z + static_cast<float>(tileZ) * settings.tileSize;
}

// Goes around the square from (minX, minZ) by way of (minX, maxZ), so the triangles in
// RasteriseGround, which index these four corners, face up.
std::array<float, 12> QuadCorners(const PlacedTile& placed, const NavigationSurfaceSettings& settings) {
    const float minX = TileMinX(settings, placed.tileX);
    const float minZ = TileMinZ(settings, placed.tileZ);
    const float maxX = minX + settings.tileSize;
    const float maxZ = minZ + settings.tileSize;
    const float y = placed.tile->height;
    return {minX, y, minZ, minX, y, maxZ, maxX, y, maxZ, maxX, y, minZ};
}

// Needs a non-empty list, as HeightRange does; Build returns early on an empty one. When the tile
// itself is not listed, the first entry's height stands in.
float OwnHeight(int tileX, int tileZ, const std::vector<PlacedTile>& tiles) {
    for (const PlacedTile& placed : tiles) {
        if (placed.tileX == tileX && placed.tileZ == tileZ)
            return placed.tile->height;
    }
    return tiles.front().tile->height;
}

// Recast rounds the tops of its voxels up, which would leave the surface up to a cell above the ground.
// Every polygon of a tile lies on that tile's flat square, so put them all back at its height.
void FlattenOnto(float groundHeight, rcPolyMesh& polygons, rcPolyMeshDetail& detail) {
    // Polygon vertices are stored in cells above bmin, detail vertices in world units, hence the
    // two forms of the same height. ConfigFor puts bmin a whole number of cells below the ground,
    // so rounding here only removes floating-point error.
    const auto groundCell =
        static_cast<unsigned short>(std::lround((groundHeight - polygons.bmin[1]) / polygons.ch));
    for (int i = 0; i < polygons.nverts; ++i)
        polygons.verts[i * 3 + 1] = groundCell;
    for (int i = 0; i < detail.nverts; ++i)
        detail.verts[i * 3 + 1] = groundHeight;
}

void HeightRange(const std::vector<PlacedTile>& tiles, float& lowest, float& highest) {
    lowest = tiles.front().tile->height;
    highest = lowest;
    for (const PlacedTile& placed : tiles) {
        lowest = std::min(lowest, placed.tile->height);
        highest = std::max(highest, placed.tile->height);
    }
}

bool RasteriseGround(rcContext& context, const std::vector<PlacedTile>& tiles, int walkableClimb,
                     const NavigationSurfaceSettings& settings, rcHeightfield& heightfield) {
    // Both triangles share the diagonal from corner 0 to corner 2. They are marked walkable
    // outright, as flat ground needs no slope test.
    static constexpr int kTriangles[6] = {0, 1, 2, 0, 2, 3};
    static constexpr unsigned char kAreas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
    for (const PlacedTile& placed : tiles) {
        const std::array<float, 12> corners = QuadCorners(placed, settings);
        if (!rcRasterizeTriangles(&context, corners.data(), 4, kTriangles, kAreas, 2, heightfield,
                                  walkableClimb))
            return false;
    }
    return true;
}

void MarkBlockedAreas(rcContext& context, const std::vector<PlacedTile>& tiles, rcCompactHeightfield& field) {
    for (const PlacedTile& placed : tiles) {
        for (const BlockedArea& area : placed.tile->blockedAreas) {
            const float y = placed.tile->height;
            const float corners[12] = {area.minX, y, area.minZ, area.minX, y, area.maxZ,
                                       area.maxX, y, area.maxZ, area.maxX, y, area.minZ};
            // The area blocks the full height of the field, so it also cuts the ground of an
            // adjoining tile it reaches over, whatever that tile's height. Neighbours' areas are
            // marked too, so that an obstacle just across the edge keeps its clearance on this
            // side.
            rcMarkConvexPolyArea(&context, corners, 4, field.bmin[1], field.bmax[1], RC_NULL_AREA, field);
        }
    }
}

rcConfig ConfigFor(const NavigationSurfaceSettings& settings, int cellsPerTile, float cellSize, int tileX,
                   int tileZ, const std::vector<PlacedTile>& tiles) {
    rcConfig cfg{};
    cfg.cs = cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = 45.0f;
    // Height and radius round up and climb rounds down, so rounding to cells never lets an agent
    // through where its real size would not fit. With the default settings this gives 20, 4 and 2
    // cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Counted in cells: at the default cell size of 0.2, an isolated patch under 64 cells, or 2.56
    // square units, is dropped.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVerticesPerPolygon;
    cfg.tileSize = cellsPerTile;
    // The border lets the erosion see the neighbours; a few cells more than the radius, as Recast wants.
    cfg.borderSize = cfg.walkableRadius + 3;
    // The field covers the tile plus a border on both sides: 50 cells with a border of 5 make 60.
    // The world bounds below must widen by the same border, or cells and bounds would disagree.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;

    const float tileMinX = TileMinX(settings, tileX);
    const float tileMinZ = TileMinZ(settings, tileZ);
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    float lowest = 0.0f;
    float highest = 0.0f;
    HeightRange(tiles, lowest, highest);
    // A whole number of cells below the tile's own ground, so its height is exact in voxels.
    const float ownHeight = OwnHeight(tileX, tileZ, tiles);
    cfg.bmin[0] = tileMinX - border;
    // Leaves at least one unit below the lowest ground. For own ground at 0.25, lowest at 0 and
    // cells of 0.1, 1.25 / 0.1 rounds up to 13 cells, so the floor is at -1.05 and the ground is
    // exactly cell 13.
    cfg.bmin[1] = ownHeight - cfg.ch * std::ceil((ownHeight - lowest + 1.0f) / cfg.ch);
    cfg.bmin[2] = tileMinZ - border;
    cfg.bmax[0] = tileMinX + settings.tileSize + border;
    cfg.bmax[1] = highest + 1.0f;
    cfg.bmax[2] = tileMinZ + settings.tileSize + border;
    return cfg;
}

// Returns null when a Recast step fails. The voxel heightfield is only needed to make the compact
// one and is freed on return.
RecastPtr<rcCompactHeightfield> BuildWalkableField(rcContext& context, const rcConfig& cfg,
                                                   const NavigationSurfaceSettings& settings,
                                                   const std::vector<PlacedTile>& tiles) {
    RecastPtr<rcHeightfield> heightfield(rcAllocHeightfield());
    if (!heightfield ||
        !rcCreateHeightfield(&context, *heightfield, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch) ||
        !RasteriseGround(context, tiles, cfg.walkableClimb, settings, *heightfield))
        return nullptr;
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *heightfield);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *heightfield);

    RecastPtr<rcCompactHeightfield> field(rcAllocCompactHeightfield());
    if (!field ||
        !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *heightfield, *field))
        return nullptr;
    // Blocked areas go in before the erosion so agents keep their radius away from them too.
    MarkBlockedAreas(context, tiles, *field);
    // Erosion works inward from places with no walkable neighbour cell. Where an adjoining tile
    // lies within the climb height, the border holds its ground and the shared edge stays open;
    // along a hole the edge moves in by the radius. The distance field must come after this and
    // before the regions, which grow from it.
    if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *field) ||
        !rcBuildDistanceField(&context, *field) ||
        !rcBuildRegions(&context, *field, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return nullptr;
    return field;
}

TileMeshData PackForDetour(const NavigationSurfaceSettings& settings, int tileX, int tileZ,
                           const rcConfig& cfg, rcPolyMesh& polygons, const rcPolyMeshDetail& detail) {
    // Flags have to be set before packing, because Recast leaves them at 0 and the queries would
    // then skip the whole tile.
    for (int i = 0; i < polygons.npolys; ++i)
        polygons.flags[i] = polygons.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // These three are in world units, unlike the fields of the same names in cfg, which count
    // cells.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    params.tileX = tileX;
    // Detour calls the second grid axis y; here it runs along world z.
    params.tileY = tileZ;
    params.tileLayer = 0;
    // The polygon mesh's bounds, not those of cfg: Recast has already taken the border off them,
    // so they match the tile's own square.
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    // On success the buffer comes from Detour's allocator, which lets the surface hand it to the
    // mesh to free.
    if (!dtCreateNavMeshData(&params, &data, &size))
        return {};
    return TileMeshData(data, size);
}

}  // namespace

// With a tile of 10 and a cell size of 0.3, 33.3 rounds to 33 cells, and the size used becomes 10
// / 33, about 0.303.
TileMeshBuilder::TileMeshBuilder(const NavigationSurfaceSettings& settings)
    : settings_(settings),
      cellsPerTile_(std::max(1, static_cast<int>(std::lround(settings.tileSize / settings.cellSize)))),
      // The cell size that divides the tile exactly, so both sides of a shared edge meet on the same line.
      cellSize_(settings.tileSize / static_cast<float>(cellsPerTile_)) {}

// Empty data means either that nothing is walkable, which is normal and stays silent, or that a
// stage failed, which is logged. The caller treats both as a tile without a mesh.
TileMeshData TileMeshBuilder::Build(int tileX, int tileZ, const std::vector<PlacedTile>& tiles) const {
    if (tiles.empty())
        return {};
    const rcConfig cfg = ConfigFor(settings_, cellsPerTile_, cellSize_, tileX, tileZ, tiles);
    // Recast's own logging and timers are off, so LogFailure is what reports a failed stage.
    rcContext context(false);
    RecastPtr<rcCompactHeightfield> field = BuildWalkableField(context, cfg, settings_, tiles);
    if (!field) {
        LogFailure(tileX, tileZ, "walkable field");
        return {};
    }
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&context, *field, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        LogFailure(tileX, tileZ, "contours");
        return {};
    }
    if (contours->nconts == 0)
        return {};
    RecastPtr<rcPolyMesh> polygons(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polygons)) {
        LogFailure(tileX, tileZ, "polygons");
        return {};
    }
    if (polygons->npolys == 0)
        return {};
    // Polygon numbers must fit the range the mesh was set up for from the same setting, and vertex
    // numbers are 16 bits wide with 0xffff kept as a marker.
    if (polygons->npolys > settings_.maxPolygonsPerTile || polygons->nverts >= 0xffff) {
        LogFailure(tileX, tileZ, "polygon budget");
        return {};
    }
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *field, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        LogFailure(tileX, tileZ, "detail mesh");
        return {};
    }
    // Has to wait for the detail mesh, which takes its heights from the voxel field and would
    // bring the rounded-up ones back.
    FlattenOnto(OwnHeight(tileX, tileZ, tiles), *polygons, *detail);
    TileMeshData data = PackForDetour(settings_, tileX, tileZ, cfg, *polygons, *detail);
    if (data.IsEmpty())
        LogFailure(tileX, tileZ, "navigation data");
    return data;
}

}  // namespace engine::navigation
