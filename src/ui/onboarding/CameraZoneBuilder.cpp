/*
 * Builds two kinds of round zone that give the camera a shot of their own. Both take their
 * settings from ReadZone, their object from BuildZone and their trigger from Trigger; they differ
 * in colour, in controller and in the hint that only the second one has. Level data is read up
 * front, while scene objects are created only inside the returned steps, which keep copies of what
 * was read.
 */
#include "ui/onboarding/CameraZoneBuilder.h"

#include <optional>

#include "content/Placement.h"
#include "content/PrimitivePart.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/SphereVolume.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/VirtualCamera.h"
#include "interaction/InteractionTrigger.h"
#include "interaction/ZoneGround.h"
#include "military/conquest/CameraShotPrefab.h"
#include "ui/onboarding/TriggerCameraController.h"
#include "ui/onboarding/TriggerWonderHintController.h"

namespace crownfield {

namespace {

const engine::Color kCameraZoneColor{0.55f, 0.78f, 0.95f, 0.45f};
const engine::Color kHintZoneColor{0.98f, 0.85f, 0.35f, 0.45f};
const engine::Color kHintColor{1.0f, 0.84f, 0.3f, 0.55f};

// What both kinds read. The initial values of radius and timeout double as the defaults handed to
// the readers.
struct ZoneSettings {
    Placement placement;
    float radius = 3.0f;
    float timeout = 0.3f;
    CameraShotPrefab camera;
};

ZoneSettings ReadZone(LevelNode& entry) {
    ZoneSettings zone;
    zone.placement = Placement::Read(entry);
    zone.radius = ReadPositive(entry, "radius", zone.radius);
    zone.timeout = ReadNotNegative(entry, "timeout", zone.timeout);
    // No default stands in for a missing shot: it is reported as an error on the camera key.
    if (std::optional<CameraShotPrefab> shot = CameraShotPrefab::Read(entry, "camera"))
        zone.camera = *shot;
    else
        entry.Error("camera", "is missing: the zone's camera shot {position, lookAt}");
    return zone;
}

// The zone's object with its disc, volume and trigger, driving `controller`.
engine::SceneObject& BuildZone(const ZoneSettings& settings, const char* name, engine::Color color,
                               LevelBuildContext& context) {
    engine::SceneObject& zone = context.CreateObject(name);
    settings.placement.ApplyTo(zone.GetTransform());
    ZoneGround ground;
    ground.radius = settings.radius;
    ground.color = color;
    // The radius reaches the zone only through the ground, which receives the volume here as well,
    // so the disc and the touch area are set up in one place.
    ground.AddTo(zone, context, &zone.AddComponent<engine::physics::SphereVolume>());
    return zone;
}

// Called last in both steps, once the controller has its camera and hint, so the trigger is never
// wired to a half-filled controller.
void Trigger(engine::SceneObject& zone, InteractionController& controller, float timeout) {
    auto& trigger = zone.AddComponent<InteractionTrigger>();
    trigger.timeout = timeout;
    trigger.SetController(&controller);
}

// A column under a dome and a spire, translucent gold: the wonder as it will stand.
engine::SceneObject& BuildHint(engine::SceneObject& parent, const Placement& placement,
                               LevelBuildContext& context) {
    engine::SceneObject& hint = context.CreateChild("Hint", parent);
    placement.ApplyTo(hint.GetTransform());
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    // The heights stack the parts from the hint's origin upwards. With meshes centred on their own
    // origins, a column 5 high at y 2.5 stands on the ground, and a spire 3 high at 8.6 spans 7.1
    // to 10.1.
    PrimitivePart{"Column", meshes.Cylinder(1.6f, 5.0f, 16), kHintColor, {0, 2.5f, 0}}.AddTo(hint, context);
    PrimitivePart{"Dome", meshes.Sphere(2.0f, 16, 8), kHintColor, {0, 5.6f, 0}}.AddTo(hint, context);
    PrimitivePart{"Spire", meshes.Cone(0.5f, 3.0f, 12), kHintColor, {0, 8.6f, 0}}.AddTo(hint, context);
    return hint;
}

}  // namespace

BuildStep CameraZoneBuilder::Read(LevelNode& entry) const {
    const ZoneSettings settings = ReadZone(entry);
    return [settings](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& zone = BuildZone(settings, "Camera Zone", kCameraZoneColor, context);
        auto& controller = zone.AddComponent<TriggerCameraController>();
        controller.SetVirtualCamera(&settings.camera.Build(context, zone));
        Trigger(zone, controller, settings.timeout);
        return &zone;
    };
}

BuildStep WonderHintBuilder::Read(LevelNode& entry) const {
    const ZoneSettings settings = ReadZone(entry);
    // The fallback is the controller's own constant, so a level without a delay behaves like a
    // controller left at its default.
    const float delay = ReadPositive(entry, "delay", TriggerWonderHintController::DEFAULT_DELAY);
    Placement hint;
    if (std::optional<LevelNode> node = entry.OptionalObject("hint"))
        hint = Placement::Read(*node);
    else
        entry.Error("hint", "is missing: where the hint stands {position}");
    return [settings, delay, hint](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& zone = BuildZone(settings, "Wonder Hint Zone", kHintZoneColor, context);
        auto& controller = zone.AddComponent<TriggerWonderHintController>();
        controller.delay = delay;
        // The hint hangs under an object of its own rather than under the zone, so the zone's
        // position and scale do not affect it. It is built before the shot because the follow
        // offset below needs its final position.
        engine::SceneObject& shown = BuildHint(context.CreateObject("Wonder Hint"), hint, context);
        controller.SetHint(&shown);
        engine::SceneObject& shot = settings.camera.Build(context, zone);
        // The shot keeps to the hint at the offset it was placed at.
        auto& camera = *shot.GetComponent<engine::render::VirtualCamera>();
        // The offset is the shot's position minus the hint's: a camera at (0, 10, -12) and a hint
        // at (4, 0, 6) give (-4, 10, -18), which keeps the camera where the level put it as long
        // as the hint stays still.
        camera.Follow(&shown, settings.camera.position - shown.GetTransform().GetPosition());
        controller.SetVirtualCamera(&shot);
        Trigger(zone, controller, settings.timeout);
        return &zone;
    };
}

}  // namespace crownfield
