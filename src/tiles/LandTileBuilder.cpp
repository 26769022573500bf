#include "tiles/LandTileBuilder.h"

#include <utility>
#include <vector>

#include "content/Placement.h"
#include "content/PrimitivePart.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshLibrary.h"
#include "tiles/LandTile.h"

namespace crownfield {

namespace {

struct NeighbourLink {
    TileDirection direction;
    LevelReference reference;
};

std::vector<NeighbourLink> ReadNeighbours(LevelNode& entry) {
    std::vector<NeighbourLink> links;
    std::optional<LevelNode> neighbours = entry.OptionalObject("neighbours");
    if (!neighbours)
        return links;
    for (size_t i = 0; i < kTileDirectionNames.size(); ++i) {
        if (auto reference = neighbours->OptionalReference(kTileDirectionNames[i], LandTileBuilder::kIdSpace))
            links.push_back({static_cast<TileDirection>(i), *reference});
    }
    return links;
}

}  // namespace

BuildStep LandTileBuilder::Read(LevelNode& entry) const {
    const LevelId id = entry.RequireId(kIdSpace);
    const engine::Vector3 position = entry.RequireVector3("position");
    const engine::Color color = entry.RequireColor("color");
    const float size = ReadPositive(entry, "size", LandTile::STANDARD_SIZE);
    const float height = ReadPositive(entry, "height", 3.0f);
    const std::vector<NeighbourLink> neighbours = ReadNeighbours(entry);

    const PrimitivePart ground{"Ground",
                               engine::render::MeshLibrary::Shared().Box({size, height, size}),
                               color,
                               {0.0f, -height * 0.5f, 0.0f}};
    return [=](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& object = context.CreateObject("Tile " + id.id);
        object.GetTransform().SetLocalPosition(position);
        LandTile& tile = object.AddComponent<LandTile>();
        tile.SetId(id.id);
        tile.SetSize(size);
        ground.AddTo(object, context);
        context.Register(id, object);
        engine::Handle<LandTile> handle(tile);
        for (const NeighbourLink& link : neighbours) {
            context.Link(link.reference, [handle, direction = link.direction](engine::SceneObject& target) {
                if (handle)
                    handle->SetNeighbour(direction, &target);
            });
        }
        return &object;
    };
}

}  // namespace crownfield
