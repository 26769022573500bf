/*
 * Reads a bridge tile from a level entry and returns the step that builds it later. Colours, saved
 * id, meshes and the placement of a deck and two rails are worked out once while reading; the
 * returned lambda holds copies of them, so it does not need the entry or these locals when it
 * runs. Building puts the parts under the tile's content, and the saved entity and controller on a
 * child of their own.
 */
#include "tiles/BridgeBuilder.h"

#include <array>
#include <string>

#include "content/PrimitivePart.h"
#include "content/SavedEntityId.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshLibrary.h"
#include "save/SaveImplementation.h"
#include "save/SavedEntityImplementation.h"
#include "tiles/BridgeController.h"
#include "tiles/TileController.h"
#include "tiles/TilePrefab.h"

namespace crownfield {

namespace {

constexpr engine::Color kWood{0.55f, 0.40f, 0.25f, 1.0f};
constexpr engine::Color kRailWood{0.42f, 0.29f, 0.17f, 1.0f};
constexpr float kDeckThickness = 0.5f;
constexpr float kRailHeight = 1.0f;
constexpr float kRailWidth = 0.4f;

}  // namespace

BuildStep BridgeBuilder::Read(LevelNode& entry) const {
    const engine::Color color = entry.OptionalColor("color", kWood);
    const TilePrefab tile = TilePrefab::Read(entry, color);
    const bool eastWest =
        entry.OptionalChoice("across", {"eastWest", "northSouth"}, "eastWest") == "eastWest";
    // This keys the bridge's entry in the save, so a change to the tile's id or to kSavePrefix can
    // leave earlier progress unfound.
    const std::string savedId = SavedEntityId::Derive(kSavePrefix, tile.id.level.id);

    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    const float size = tile.size;
    // Puts a rail's outer face on the tile's edge: for size 10 the centre is at 5 - 0.2 = 4.8 and
    // the rail covers 4.6 to 5.0.
    const float railOffset = size * 0.5f - kRailWidth * 0.5f;
    // With eastWest the rails run along x and stand apart along z; otherwise the two axes swap.
    const engine::Vector3 railSize = eastWest ? engine::Vector3{size, kRailHeight, kRailWidth}
                                              : engine::Vector3{kRailWidth, kRailHeight, size};
    const engine::Vector3 railAside =
        eastWest ? engine::Vector3{0.0f, 0.0f, railOffset} : engine::Vector3{railOffset, 0.0f, 0.0f};
    // Raised by half their height, the rails stand at height 0, where the deck, lowered by half
    // its thickness, has its top.
    const engine::Vector3 railUp{0.0f, kRailHeight * 0.5f, 0.0f};
    const std::array<PrimitivePart, 3> parts{
        PrimitivePart{
            "Deck", meshes.Box({size, kDeckThickness, size}), color, {0.0f, -kDeckThickness * 0.5f, 0.0f}},
        PrimitivePart{"Rail", meshes.Box(railSize), kRailWood, railAside + railUp},
        PrimitivePart{"Rail", meshes.Box(railSize), kRailWood, railUp - railAside},
    };
    return [=](LevelBuildContext& context) -> engine::SceneObject* {
        TilePrefab::Built built = tile.Build(context);
        for (const PrimitivePart& part : parts)
            part.AddTo(built.content, context);
        // Beside the content, which is inactive while the tile is locked, so it runs all the time.
        engine::SceneObject& keeper = context.CreateChild("Bridge", built.tile.GetObject());
        // An entity without an id counts as ignored and takes no part in load or save.
        keeper.AddComponent<SavedEntityImplementation>().SetId(savedId);
        keeper.AddComponent<BridgeController>();
        built.tile.UpdateState(true);
        return &built.content;
    };
}

}  // namespace crownfield
