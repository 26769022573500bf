/*
 * Reads position, size and colour and returns a step that places a thin box as the water's
 * surface. Size is given as two numbers: the first runs along x, the second along z.
 */
#include "tiles/WaterBuilder.h"

#include "content/PrimitivePart.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshLibrary.h"

namespace crownfield {

namespace {

constexpr engine::Color kRiver{0.24f, 0.52f, 0.80f, 1.0f};
constexpr float kDepth = 0.2f;

}  // namespace

BuildStep WaterBuilder::Read(LevelNode& entry) const {
    const engine::Vector3 position = entry.RequireVector3("position");
    const engine::Vector2 size = entry.OptionalVector2("size", {10.0f, 10.0f});
    if (size.x <= 0.0f || size.y <= 0.0f)
        entry.Error("size", "must be greater than 0 along both axes");
    const engine::Color color = entry.OptionalColor("color", kRiver);
    // Lowered by half its depth, the box reaches from -0.2 to 0, so its top lies exactly at the
    // height given by `position`.
    const PrimitivePart sheet{"Surface",
                              engine::render::MeshLibrary::Shared().Box({size.x, kDepth, size.y}),
                              color,
                              {0.0f, -kDepth * 0.5f, 0.0f}};
    return [=](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& water = context.CreateObject("Water");
        water.GetTransform().SetLocalPosition(position);
        sheet.AddTo(water, context);
        return &water;
    };
}

}  // namespace crownfield
