/*
 * Turns a tile's level entry into one object with two looks, a locked slab and an unlocked
 * content, and gives both to a TileController. Read gathers and checks the values; Build creates
 * the objects, then the optional border and unlock zone, and registers the tile under its id so
 * that other entries can refer to it. Neighbours are joined through links, since an adjoining tile
 * may not have been built yet. The caller gets back the controller and the content to fill.
 */
#include "tiles/TilePrefab.h"

#include "content/Placement.h"
#include "content/PrimitivePart.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BlockerVolume.h"
#include "engine/physics/BoxVolume.h"
#include "engine/render/MeshLibrary.h"
#include "save/SaveImplementation.h"
#include "save/SavedEntityImplementation.h"
#include "tiles/TileCollisionController.h"
#include "tiles/TileController.h"
#include "tiles/TileUnlockInteractionTrigger.h"

namespace crownfield {

namespace {

// The locked slab sits a little below open land, in the tile's colour dimmed towards grey.
constexpr float kSlabTop = -0.25f;
constexpr float kSlabInset = 0.98f;
constexpr float kSlabThickness = 0.6f;
constexpr engine::Color kSlabGrey{0.36f, 0.38f, 0.36f, 1.0f};
constexpr float kSlabColourShare = 0.35f;

// Mixes 35% of the colour with 65% of the grey: a red of 1.0 becomes 0.35 + 0.36 * 0.65 = 0.584.
// The result is opaque whatever alpha came in.
engine::Color Dimmed(engine::Color color) {
    const float own = kSlabColourShare;
    return {color.r * own + kSlabGrey.r * (1.0f - own), color.g * own + kSlabGrey.g * (1.0f - own),
            color.b * own + kSlabGrey.b * (1.0f - own), 1.0f};
}

std::vector<TilePrefab::NeighbourLink> ReadNeighbours(LevelNode& entry) {
    std::vector<TilePrefab::NeighbourLink> links;
    std::optional<LevelNode> neighbours = entry.OptionalObject("neighbours");
    if (!neighbours)
        return links;
    // A side the entry does not name gets no link, so the list may hold fewer entries than there
    // are directions.
    for (Direction side : kDirections) {
        if (auto reference = neighbours->OptionalReference(NameOf(side), TilePrefab::kIdSpace))
            links.push_back({side, *reference});
    }
    return links;
}

void AddProbeVolume(engine::SceneObject& object, float size) {
    // Without a layer named "Tile" the object stays on the layer it has.
    if (const int layer = engine::Layers::NameToLayer("Tile"); layer >= 0)
        object.SetLayer(layer);
    auto& probe = object.AddComponent<engine::physics::BoxVolume>();
    probe.SetSize({size, 1.0f, size});
    // Found by probes only; it takes no part in trigger reports of its own.
    probe.SetReactsTo(engine::LayerMask::Nothing());
}

// The walls hang under the content, so they come and go with the unlocked look. Each is handed to
// the TileCollisionController by its side.
void AddBorder(TileController& tile, float size, engine::SceneObject& content, LevelBuildContext& context) {
    engine::SceneObject& object = context.CreateChild("Border", content);
    auto& border = object.AddComponent<TileCollisionController>();
    border.SetTile(&tile);
    const int blockerLayer = engine::Layers::NameToLayer("Blocker");
    // Long enough to close the corners and the gaps between tiles.
    const float length = size + TilePrefab::BORDER_THICKNESS;
    for (Direction side : kDirections) {
        engine::SceneObject& wall = context.CreateChild("Border " + std::string(NameOf(side)), object);
        if (blockerLayer >= 0)
            wall.SetLayer(blockerLayer);
        // Centred on the tile's edge: at size 10 a wall lies 5 from the middle and, being 11 long,
        // reaches 0.5 past each corner.
        wall.GetTransform().SetLocalPosition(UnitVector(side) * (size * 0.5f));
        // A side whose direction has no x part lies ahead or behind in z, so its wall runs along
        // x. The exact comparison relies on the directions being axis-aligned.
        const bool alongX = UnitVector(side).x == 0.0f;
        auto& blocker = wall.AddComponent<engine::physics::BlockerVolume>();
        blocker.SetSize(
            alongX ? engine::Vector3{length, TilePrefab::BORDER_HEIGHT, TilePrefab::BORDER_THICKNESS}
                   : engine::Vector3{TilePrefab::BORDER_THICKNESS, TilePrefab::BORDER_HEIGHT, length});
        border.SetCollider(side, &blocker);
    }
}

}  // namespace

TilePrefab TilePrefab::Read(LevelNode& entry, engine::Color baseColor) {
    TilePrefab prefab;
    prefab.id = entry.RequireSavedId(kIdSpace, kSavePrefix);
    prefab.position = entry.RequireVector3("position");
    prefab.size = ReadPositive(entry, "size", TileController::STANDARD_SIZE);
    prefab.height = ReadPositive(entry, "height", 3.0f);
    prefab.unlocked = entry.OptionalBool("unlocked", false);
    prefab.border = entry.OptionalBool("border", true);
    // Must come before the unlock zone, whose check calls HasNeighbour on the prefab as read so
    // far and would otherwise find no neighbour on any side.
    prefab.neighbours = ReadNeighbours(entry);
    prefab.unlock = TileUnlockZonePrefab::ReadOptional(
        entry, [&prefab](Direction side) { return prefab.HasNeighbour(side); });
    prefab.lockedColor = Dimmed(baseColor);
    return prefab;
}

bool TilePrefab::HasNeighbour(Direction side) const {
    for (const NeighbourLink& link : neighbours) {
        if (link.side == side)
            return true;
    }
    return false;
}

TilePrefab::Built TilePrefab::Build(LevelBuildContext& context) const {
    engine::SceneObject& object = context.CreateObject("Tile " + id.level.id);
    object.GetTransform().SetLocalPosition(position);
    object.AddComponent<SavedEntityImplementation>().SetId(id.saved);
    AddProbeVolume(object, size);

    engine::SceneObject& locked = context.CreateChild("Locked", object);
    const engine::Vector3 slab{size * kSlabInset, kSlabThickness, size * kSlabInset};
    // The centre lies half a thickness below the top: -0.25 - 0.3 = -0.55, so the slab spans -0.85
    // to -0.25.
    PrimitivePart{"Slab",
                  engine::render::MeshLibrary::Shared().Box(slab),
                  lockedColor,
                  {0.0f, kSlabTop - kSlabThickness * 0.5f, 0.0f}}
        .AddTo(locked, context);
    engine::SceneObject& content = context.CreateChild("Content", object);

    TileController& tile = object.AddComponent<TileController>();
    tile.SetId(id.level.id);
    tile.SetSize(size);
    tile.SetLockedState(&locked);
    tile.SetUnlockedState(&content);
    tile.SetStartState(unlocked);
    if (border)
        AddBorder(tile, size, content, context);
    if (unlock)
        unlock->Build(tile, size, content, context);

    context.Register(id.level, object);
    const engine::Handle<TileController> handle(tile);
    // The side is copied into each link because the loop variable is gone by the time it runs.
    for (const NeighbourLink& link : neighbours) {
        context.Link(link.reference, [handle, side = link.side](engine::SceneObject& target) {
            if (handle)
                handle->SetNeighbor(side, target.GetComponent<TileController>());
        });
    }
    return {tile, content};
}

}  // namespace crownfield
