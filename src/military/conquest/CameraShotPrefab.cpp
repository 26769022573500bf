/*
 * Reads an optional camera shot from a level entry and later builds it as a virtual camera that
 * starts switched off. Reading turns the two given points into a position and a rotation, so
 * building only copies finished values onto the new object. Values out of range are reported on
 * the node they came from.
 */
#include "military/conquest/CameraShotPrefab.h"

#include "content/Placement.h"
#include "engine/core/SceneObject.h"
#include "engine/render/VirtualCamera.h"

namespace crownfield {

std::optional<CameraShotPrefab> CameraShotPrefab::Read(LevelNode& entry, std::string_view field) {
    std::optional<LevelNode> node = entry.OptionalObject(field);
    if (!node)
        return std::nullopt;
    CameraShotPrefab shot;
    shot.position = node->RequireVector3("position");
    const engine::Vector3 target = node->RequireVector3("lookAt");
    const engine::Vector3 forward = target - shot.position;
    // Points closer together than 0.0001 units (1e-8 when squared) give no usable direction to
    // normalise, so an error is reported and the rotation keeps its identity default.
    if (forward.SqrMagnitude() < 1e-8f)
        node->Error("lookAt", "must differ from position");
    else
        shot.rotation = engine::Quaternion::LookRotation(forward.Normalized());
    shot.fieldOfView = node->OptionalFloat("fieldOfView", shot.fieldOfView);
    if (shot.fieldOfView < 1.0f || shot.fieldOfView > 179.0f)
        node->Error("fieldOfView", "must be between 1 and 179 degrees");
    shot.blend = ReadNotNegative(*node, "blend", shot.blend);
    return shot;
}

engine::SceneObject& CameraShotPrefab::Build(LevelBuildContext& context, engine::SceneObject& parent) const {
    engine::SceneObject& object = context.CreateChild("Camera Shot", parent);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetRotation(rotation);
    auto& shot = object.AddComponent<engine::render::VirtualCamera>();
    shot.SetPriority(PRIORITY);
    shot.SetFieldOfView(fieldOfView);
    shot.SetBlendDuration(blend);
    object.SetActive(false);
    return object;
}

}  // namespace crownfield
