/*
 * Builds a flag from two primitive parts, a pole and a cloth. Read takes the settings and computes
 * both parts first; the step it returns then creates the object, places it and attaches the parts,
 * working from copies of what was read.
 */
#include "tiles/FlagBuilder.h"

#include <array>

#include "content/Placement.h"
#include "content/PrimitivePart.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshLibrary.h"

namespace crownfield {

namespace {

constexpr engine::Color kPaleWood{0.90f, 0.86f, 0.78f, 1.0f};
constexpr engine::Color kRedCloth{0.78f, 0.16f, 0.16f, 1.0f};
// Fixed, so a taller pole is no thicker; the cloth does grow with the height.
constexpr float kPoleRadius = 0.3f;
// The cloth's size as parts of the pole's height.
constexpr float kClothWidth = 0.42f;
constexpr float kClothHeight = 0.26f;
constexpr float kClothThickness = 0.02f;

}  // namespace

BuildStep FlagBuilder::Read(LevelNode& entry) const {
    const Placement placement = Placement::Read(entry);
    const float height = ReadPositive(entry, "height", 10.0f);
    const engine::Color poleColor = entry.OptionalColor("poleColor", kPaleWood);
    const engine::Color clothColor = entry.OptionalColor("clothColor", kRedCloth);

    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    const engine::Vector3 clothSize{height * kClothWidth, height * kClothHeight, height * kClothThickness};
    // Parts are placed by their centres: at height 10 the cloth is 4.2 by 2.6 and sits at x 2.1, y
    // 8.7, so one edge meets the pole's axis and its top is level with the pole's.
    const std::array<PrimitivePart, 2> parts{
        PrimitivePart{
            "Pole", meshes.Cylinder(kPoleRadius, height, 6), poleColor, {0.0f, height * 0.5f, 0.0f}},
        PrimitivePart{"Cloth",
                      meshes.Box(clothSize),
                      clothColor,
                      {clothSize.x * 0.5f, height - clothSize.y * 0.5f, 0.0f}},
    };
    return [=](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& flag = context.CreateObject("Flag");
        placement.ApplyTo(flag.GetTransform());
        for (const PrimitivePart& part : parts)
            part.AddTo(flag, context);
        return &flag;
    };
}

}  // namespace crownfield
