/*
 * Turns the tile settings of a level entry into a running TileFeatureController. Read only
 * collects the values, and AddTo puts the controller on the feature's object, hands it the content
 * and builds the sign if one is wanted. The tiles arrive later through links, so the controller
 * starts without them and does nothing until the first one is set or the list has entries.
 */
#include "tiles/TileFeaturePrefab.h"

#include <array>

#include "content/PrimitivePart.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshLibrary.h"
#include "tiles/TileController.h"
#include "tiles/TileFeatureController.h"
#include "tiles/TilePrefab.h"

namespace crownfield {

namespace {

constexpr engine::Color kPostWood{0.47f, 0.33f, 0.20f, 1.0f};
constexpr engine::Color kBoard{0.93f, 0.86f, 0.66f, 1.0f};
constexpr engine::Color kMark{0.80f, 0.22f, 0.18f, 1.0f};
constexpr float kPostHeight = 3.2f;

// A signpost: a post, a board and a red mark on it, to say that something comes here.
void AddHintSign(engine::SceneObject& feature, LevelBuildContext& context,
                 TileFeatureController& controller) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    engine::SceneObject& sign = context.CreateChild("Hint", feature);
    // Heights derive from kPostHeight: the post is centred at 1.6 and so stands on 0, and the
    // board, centred at 2.7, spans 2.0 to 3.4. In depth the board ends at 0.25, exactly where the
    // mark begins, so the mark sits on its face.
    const std::array<PrimitivePart, 3> parts{
        PrimitivePart{
            "Post", meshes.Box({0.3f, kPostHeight, 0.3f}), kPostWood, {0.0f, kPostHeight * 0.5f, 0.0f}},
        PrimitivePart{"Board", meshes.Box({2.4f, 1.4f, 0.2f}), kBoard, {0.0f, kPostHeight - 0.5f, 0.15f}},
        PrimitivePart{"Mark", meshes.Box({0.5f, 0.5f, 0.06f}), kMark, {0.0f, kPostHeight - 0.5f, 0.28f}},
    };
    for (const PrimitivePart& part : parts)
        part.AddTo(sign, context);
    controller.SetHint(&sign);
}

}  // namespace

TileFeaturePrefab TileFeaturePrefab::Read(LevelNode& entry) {
    TileFeaturePrefab prefab;
    prefab.tile = entry.OptionalReference("tile", TilePrefab::kIdSpace);
    prefab.tiles = entry.OptionalReferenceArray("tiles", TilePrefab::kIdSpace);
    prefab.hint = entry.OptionalBool("hint", false);
    return prefab;
}

TileFeatureController& TileFeaturePrefab::AddTo(engine::SceneObject& feature, engine::SceneObject& content,
                                                LevelBuildContext& context) const {
    auto& controller = feature.AddComponent<TileFeatureController>();
    controller.SetContent(&content);
    if (hint)
        AddHintSign(feature, context, controller);
    // The links run after this method has returned, so they hold a handle and check it instead of
    // keeping a reference to a controller that may be gone.
    const engine::Handle<TileFeatureController> handle(controller);
    if (tile) {
        context.Link(*tile, [handle](engine::SceneObject& target) {
            if (TileFeatureController* linked = handle.Get())
                linked->SetTile(target.GetComponent<TileController>());
        });
    }
    // Each entry keeps its place in the list; one whose tile is never linked stays empty, keeping the
    // feature hidden.
    for (size_t i = 0; i < tiles.size(); ++i)
        controller.AddTile(nullptr);
    // Runs after the placeholders are in, because SetTileAt ignores an index past the end of the
    // list.
    for (size_t i = 0; i < tiles.size(); ++i) {
        context.Link(tiles[i], [handle, i](engine::SceneObject& target) {
            if (TileFeatureController* linked = handle.Get())
                linked->SetTileAt(i, target.GetComponent<TileController>());
        });
    }
    return controller;
}

}  // namespace crownfield
