/*
 * Builds a rock from one stretched mesh. Read fixes shape, size and colour up front, and the step
 * it returns creates the object, places it and attaches the stone, using copies of those values.
 */
#include "tiles/RockBuilder.h"

#include "content/Placement.h"
#include "content/PrimitivePart.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshLibrary.h"

namespace crownfield {

namespace {

constexpr engine::Color kStone{0.54f, 0.56f, 0.58f, 1.0f};
constexpr float kSquash = 0.65f;  // height over width: rocks sit low

}  // namespace

BuildStep RockBuilder::Read(LevelNode& entry) const {
    const Placement placement = Placement::Read(entry);
    const std::string shape = entry.OptionalChoice("shape", {"sphere", "box"}, "sphere");
    const float size = ReadPositive(entry, "size", 3.0f);
    const engine::Color color = entry.OptionalColor("color", kStone);

    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    const float height = size * kSquash;
    // The sphere mesh is 1 across, so the scale is the finished size: size 3 gives 3 by 1.95 by 3.
    // Raising the centre by half the height, 0.975, puts the underside at y 0.
    const PrimitivePart stone{"Stone",
                              shape == "box" ? meshes.Box() : meshes.Sphere(0.5f, 8, 5),
                              color,
                              {0.0f, height * 0.5f, 0.0f},
                              {size, height, size}};
    return [=](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& rock = context.CreateObject("Rock");
        placement.ApplyTo(rock.GetTransform());
        stone.AddTo(rock, context);
        return &rock;
    };
}

}  // namespace crownfield
