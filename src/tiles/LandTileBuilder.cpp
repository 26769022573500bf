/*
 * Turns a level entry into a land tile with a ground box and a set of ready-made path shapes. Read
 * checks the settings and works out the ground; the step it returns builds the tile, adds every
 * path variant as a hidden child and hands the container and the chosen indices to a
 * LandTileController. That controller picks a variant by child position, so the name list, the
 * variant table and the order of creation have to agree.
 */
#include "tiles/LandTileBuilder.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "content/PrimitivePart.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshLibrary.h"
#include "tiles/LandTileController.h"
#include "tiles/TileController.h"
#include "tiles/TilePrefab.h"

namespace crownfield {

namespace {

constexpr engine::Color kTrack{0.85f, 0.76f, 0.53f, 1.0f};
constexpr float kPathWidth = 2.4f;
constexpr float kPathThickness = 0.06f;
// Half the thickness: a slab centred here has its underside at y 0, the top of the ground, and its
// own top at 0.06.
constexpr float kPathLift = 0.03f;
constexpr float kPlazaRadius = 2.0f;

// The variants, by the sides their arms reach (drawn from the north), in kPathNames order after "none".
struct PathVariant {
    const char* name;
    std::vector<Direction> arms;
    // Adds a disc over the centre, where a lone arm would otherwise stop with a square end.
    bool plaza;
};

const std::vector<PathVariant>& PathVariants() {
    static const std::vector<PathVariant> variants{
        {"Straight", {Direction::N, Direction::S}, false},
        {"Corner", {Direction::N, Direction::E}, false},
        {"Tee", {Direction::N, Direction::E, Direction::S}, false},
        {"Cross", {Direction::N, Direction::E, Direction::S, Direction::W}, false},
        {"End", {Direction::N}, true},
    };
    return variants;
}

// Index of the variant among the path container's children; -1 for "none".
int32_t PathIndex(const std::string& name) {
    // "none" is entry 0 and has no child, so positions shift down by one: "corner", entry 2, gives
    // 1, the second variant. An unknown name gives -1 like "none".
    for (size_t i = 0; i < LandTileBuilder::kPathNames.size(); ++i) {
        if (LandTileBuilder::kPathNames[i] == name)
            return static_cast<int32_t>(i) - 1;
    }
    return -1;
}

std::string ReadPath(LevelNode& entry, std::string_view field, const std::string& fallback) {
    const auto& names = LandTileBuilder::kPathNames;
    // The choices are spelled out one by one, so a name added to kPathNames must be added here
    // too.
    return entry.OptionalChoice(field, {names[0], names[1], names[2], names[3], names[4], names[5]},
                                fallback);
}

int32_t ReadOrientation(LevelNode& entry, std::string_view field, int32_t fallback) {
    const int32_t orientation = entry.OptionalInt(field, fallback);
    if (orientation >= 0 && orientation <= 3)
        return orientation;
    entry.Error(field, "must be 0, 1, 2 or 3 (quarter turns)");
    return fallback;
}

// An arm reaches from just behind the centre to the tile's edge on its side.
PrimitivePart Arm(Direction side, float size, engine::Color color) {
    // With size 10 the length is 6.2 and the centre lies 1.9 out, so the arm runs from 1.2 behind
    // the tile's centre to the edge at 5. The overlap of half a path width fills the bend where
    // two arms meet.
    const float length = size * 0.5f + kPathWidth * 0.5f;
    const engine::Vector3 along = UnitVector(side);
    const bool alongZ = along.z != 0.0f;
    const engine::Vector3 extent = alongZ ? engine::Vector3{kPathWidth, kPathThickness, length}
                                          : engine::Vector3{length, kPathThickness, kPathWidth};
    const engine::Vector3 centre = along * ((size * 0.5f - kPathWidth * 0.5f) * 0.5f);
    return {std::string("Arm ") + std::string(NameOf(side)),
            engine::render::MeshLibrary::Shared().Box(extent), color,
            centre + engine::Vector3{0.0f, kPathLift, 0.0f}};
}

void AddPaths(engine::SceneObject& container, float size, engine::Color color, LevelBuildContext& context) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    for (const PathVariant& variant : PathVariants()) {
        engine::SceneObject& object = context.CreateChild(variant.name, container);
        // Hidden until UpdateState shows the chosen one.
        object.SetActive(false);
        for (Direction side : variant.arms)
            Arm(side, size, color).AddTo(object, context);
        if (variant.plaza) {
            PrimitivePart{
                "Plaza", meshes.Cylinder(kPlazaRadius, kPathThickness, 16), color, {0.0f, kPathLift, 0.0f}}
                .AddTo(object, context);
        }
    }
}

}  // namespace

BuildStep LandTileBuilder::Read(LevelNode& entry) const {
    const engine::Color color = entry.RequireColor("color");
    const TilePrefab tile = TilePrefab::Read(entry, color);
    const std::string path = ReadPath(entry, "path", "none");
    const int32_t orientation = ReadOrientation(entry, "pathOrientation", 0);
    // The plain settings are read first because they serve as defaults for the captured ones.
    const std::string capturedPath = ReadPath(entry, "capturedPath", path);
    const int32_t capturedOrientation = ReadOrientation(entry, "capturedPathOrientation", orientation);
    const engine::Color pathColor = entry.OptionalColor("pathColor", kTrack);

    const PrimitivePart ground{"Ground",
                               engine::render::MeshLibrary::Shared().Box({tile.size, tile.height, tile.size}),
                               color,
                               {0.0f, -tile.height * 0.5f, 0.0f}};
    return [=](LevelBuildContext& context) -> engine::SceneObject* {
        TilePrefab::Built built = tile.Build(context);
        engine::render::MeshRenderer& plain = ground.AddTo(built.content, context);
        engine::SceneObject& paths = context.CreateChild("Path", built.content);
        AddPaths(paths, tile.size, pathColor, context);

        auto& land = built.tile.GetObject().AddComponent<LandTileController>();
        land.pathType = PathIndex(path);
        land.pathOrientation = orientation;
        land.capturedPathType = PathIndex(capturedPath);
        land.capturedPathOrientation = capturedOrientation;
        land.SetPathContainer(&paths);
        land.SetBasicTile(&plain.GetObject());
        // Needs the indices and both objects set above, since it picks the child and turns the
        // container at once.
        land.UpdateState();
        // Instant, so a tile that starts unlocked appears at full size without the rise.
        built.tile.UpdateState(true);
        return &built.content;
    };
}

}  // namespace crownfield
