/*
 * Lays out the disc and the rim, then adds a TriggerShapeController that scales the rim between
 * rimShrunk and full size.
 */
#include "interaction/ZoneGround.h"

#include "content/PrimitivePart.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"

namespace crownfield {

TriggerShapeController& ZoneGround::AddTo(engine::SceneObject& zone, LevelBuildContext& context,
                                          engine::physics::SphereVolume* volume) const {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    PrimitivePart{"Ground", meshes.Disc(radius, segments), color, {0.0f, groundLift, 0.0f}}.AddTo(zone,
                                                                                                  context);
    // With the defaults the rim reaches from 10 * (1 - 0.1) = 9 to 10 units.
    const PrimitivePart rim{
        "Rim", meshes.Ring(radius * (1.0f - rimWidth), radius, segments), rimColor, {0.0f, rimLift, 0.0f}};
    engine::render::MeshRenderer& rimRenderer = rim.AddTo(zone, context);
    auto& shape = zone.AddComponent<TriggerShapeController>();
    shape.radius = radius;
    shape.minScale = rimShrunk;
    shape.maxScale = 1.0f;
    shape.SetRing(&rimRenderer.GetObject());
    if (volume != nullptr)
        shape.SetCollider(volume);
    // Comes last because it reads the radius, scale, ring and collider set above; setting the
    // fields alone resizes nothing.
    shape.ApplySettings();
    return shape;
}

}  // namespace crownfield
