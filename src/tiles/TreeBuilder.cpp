/*
 * Reads a tree's placement, height and colours from its level entry and turns them into two
 * eight-sided parts. The values are checked and the meshes requested while reading; the returned
 * step later creates the object, applies the placement and attaches the parts, working only from
 * its own copies.
 */
#include "tiles/TreeBuilder.h"

#include <array>

#include "content/Placement.h"
#include "content/PrimitivePart.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshLibrary.h"

namespace crownfield {

namespace {

constexpr engine::Color kBark{0.45f, 0.30f, 0.18f, 1.0f};
constexpr engine::Color kLeaves{0.16f, 0.45f, 0.20f, 1.0f};
// Proportions of the whole height.
constexpr float kTrunkHeight = 0.4f;
constexpr float kTrunkRadius = 0.06f;
// Trunk and crown shares add up to 1.1, so the cone overlaps the trunk's top. At height 12 the
// trunk ends at 4.8 and the crown spans 3.6 to 12.
constexpr float kCrownHeight = 0.7f;
constexpr float kCrownRadius = 0.22f;

}  // namespace

BuildStep TreeBuilder::Read(LevelNode& entry) const {
    const Placement placement = Placement::Read(entry);
    const float height = ReadPositive(entry, "height", 12.0f);
    const engine::Color trunkColor = entry.OptionalColor("trunkColor", kBark);
    const engine::Color crownColor = entry.OptionalColor("crownColor", kLeaves);

    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    const float trunkHeight = height * kTrunkHeight;
    const float crownHeight = height * kCrownHeight;
    // Each offset puts a part's middle at half its height, so the trunk stands on the object's
    // origin and the cone's tip ends exactly at `height`.
    const std::array<PrimitivePart, 2> parts{
        PrimitivePart{"Trunk",
                      meshes.Cylinder(height * kTrunkRadius, trunkHeight, 8),
                      trunkColor,
                      {0.0f, trunkHeight * 0.5f, 0.0f}},
        PrimitivePart{"Crown",
                      meshes.Cone(height * kCrownRadius, crownHeight, 8),
                      crownColor,
                      {0.0f, height - crownHeight * 0.5f, 0.0f}},
    };
    return [=](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& tree = context.CreateObject("Tree");
        placement.ApplyTo(tree.GetTransform());
        for (const PrimitivePart& part : parts)
            part.AddTo(tree, context);
        return &tree;
    };
}

}  // namespace crownfield
