#include "tiles/WalkableTileField.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BlockerVolume.h"

namespace crownfield {

namespace {

struct EdgeSide {
    TileDirection direction;
    engine::Vector3 outward;
};

constexpr std::array<EdgeSide, 4> kSides = {{
    {TileDirection::North, {0.0f, 0.0f, 1.0f}},
    {TileDirection::East, {1.0f, 0.0f, 0.0f}},
    {TileDirection::South, {0.0f, 0.0f, -1.0f}},
    {TileDirection::West, {-1.0f, 0.0f, 0.0f}},
}};

}  // namespace

engine::navigation::NavigationSurfaceSettings WalkableTileField::SurfaceSettings(float landTileSize) {
    engine::navigation::NavigationSurfaceSettings settings;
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
    settings.maxAgentRadius = surface.agentRadius * 1.25f;
    settings.placementDistance = surface.pathQueryDistance;
    return settings;
}

void WalkableTileField::Awake() {
    std::vector<LandTile*> tiles = GetWorld().FindObjectsOfType<LandTile>();
    std::erase_if(tiles, [this](const LandTile* tile) {
        return tile->GetObject().GetScene() != GetObject().GetScene();
    });
    AddToSurface(tiles);
    WallOpenEdges(tiles);
}

void WalkableTileField::AddToSurface(const std::vector<LandTile*>& tiles) {
    auto* navigation = GetWorld().GetServices().Find<engine::navigation::NavigationSystem>();
    if (navigation == nullptr)
        return;
    std::vector<engine::navigation::NavigationTilePlacement> placements;
    for (const LandTile* tile : tiles) {
        const engine::Vector3 centre = tile->GetTransform().GetPosition();
        const int x = static_cast<int>(std::lround(centre.x / landTileSize));
        const int z = static_cast<int>(std::lround(centre.z / landTileSize));
        placements.push_back({x, z, {centre.y, {}}});
        navigationTiles_.emplace_back(x, z);
    }
    navigation->Surface().AddTiles(placements);
}

void WalkableTileField::WallOpenEdges(const std::vector<LandTile*>& tiles) {
    const int blockerLayer = engine::Layers::NameToLayer("Blocker");
    for (LandTile* tile : tiles) {
        const engine::Vector3 centre = tile->GetTransform().GetPosition();
        for (const EdgeSide& side : kSides) {
            if (tile->GetNeighbour(side.direction) != nullptr)
                continue;
            engine::SceneObject& edge = GetWorld().CreateObject("Edge", &GetObject());
            if (blockerLayer >= 0)
                edge.SetLayer(blockerLayer);
            const float out = tile->GetSize() * 0.5f + EDGE_THICKNESS * 0.5f;
            edge.GetTransform().SetPosition(centre + side.outward * out);
            // Long enough to close the corners and the gaps between tiles.
            const float length = landTileSize + EDGE_THICKNESS;
            const bool alongX = side.outward.x == 0.0f;
            auto& blocker = edge.AddComponent<engine::physics::BlockerVolume>();
            blocker.SetSize(alongX ? engine::Vector3{length, EDGE_HEIGHT, EDGE_THICKNESS}
                                   : engine::Vector3{EDGE_THICKNESS, EDGE_HEIGHT, length});
            ++edgeCount_;
        }
    }
}

void WalkableTileField::OnDestroy() {
    auto* navigation = GetWorld().GetServices().Find<engine::navigation::NavigationSystem>();
    if (navigation == nullptr)
        return;
    for (const auto& [x, z] : navigationTiles_)
        navigation->Surface().RemoveTile(x, z);
}

}  // namespace crownfield
