#include "tiles/LandTileBuilder.h"

#include <utility>
#include <vector>

#include "content/Placement.h"
#include "content/PrimitivePart.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshLibrary.h"
#include "save/SaveImplementation.h"
#include "save/SavedEntityImplementation.h"
#include "tiles/TileController.h"

namespace crownfield {

namespace {

struct NeighbourLink {
    Direction side;
    LevelReference reference;
};

std::vector<NeighbourLink> ReadNeighbours(LevelNode& entry) {
    std::vector<NeighbourLink> links;
    std::optional<LevelNode> neighbours = entry.OptionalObject("neighbours");
    if (!neighbours)
        return links;
    for (Direction side : kDirections) {
        if (auto reference = neighbours->OptionalReference(NameOf(side), LandTileBuilder::kIdSpace))
            links.push_back({side, *reference});
    }
    return links;
}

}  // namespace

BuildStep LandTileBuilder::Read(LevelNode& entry) const {
    const SavedLevelId id = entry.RequireSavedId(kIdSpace, kSavePrefix);
    const engine::Vector3 position = entry.RequireVector3("position");
    const engine::Color color = entry.RequireColor("color");
    const float size = ReadPositive(entry, "size", TileController::STANDARD_SIZE);
    const float height = ReadPositive(entry, "height", 3.0f);
    const bool unlocked = entry.OptionalBool("unlocked", false);
    const std::vector<NeighbourLink> neighbours = ReadNeighbours(entry);

    const PrimitivePart ground{"Ground",
                               engine::render::MeshLibrary::Shared().Box({size, height, size}),
                               color,
                               {0.0f, -height * 0.5f, 0.0f}};
    return [=](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& object = context.CreateObject("Tile " + id.level.id);
        object.GetTransform().SetLocalPosition(position);
        object.AddComponent<SavedEntityImplementation>().SetId(id.saved);
        engine::SceneObject& content = context.CreateChild("Content", object);
        ground.AddTo(content, context);

        TileController& tile = object.AddComponent<TileController>();
        tile.SetId(id.level.id);
        tile.SetSize(size);
        tile.SetUnlockedState(&content);
        tile.SetStartState(unlocked);
        tile.UpdateState(true);
        context.Register(id.level, object);
        engine::Handle<TileController> handle(tile);
        for (const NeighbourLink& link : neighbours) {
            context.Link(link.reference, [handle, side = link.side](engine::SceneObject& target) {
                if (handle)
                    handle->SetNeighbor(side, target.GetComponent<TileController>());
            });
        }
        return &content;
    };
}

}  // namespace crownfield
