/*
 * Turns a level entry into a zone in two phases. Read takes and checks the settings, then returns
 * a step that holds copies of them and needs the entry no more. That step creates the ground with
 * its sphere volume, the timed controller with its circle and label, and last the trigger, which
 * starts and ends the controller as the hero comes and goes.
 */
#include "interaction/InteractionZoneBuilder.h"

#include "content/Placement.h"
#include "content/PrimitivePart.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/SphereVolume.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "interaction/InteractionTrigger.h"
#include "interaction/ProgressCircleController.h"
#include "interaction/ProgressDisc.h"
#include "interaction/ProgressZoneController.h"
#include "interaction/ZoneGround.h"
#include "interaction/ZoneProgressLabel.h"

namespace crownfield {

namespace {

constexpr engine::Color kSand{0.93f, 0.83f, 0.52f, 1.0f};
constexpr engine::Color kDone{1.0f, 0.76f, 0.16f, 1.0f};
constexpr engine::Color kNotYet{0.22f, 0.25f, 0.30f, 1.0f};
// Above the zone's ground and rim, so none of them flickers through another.
constexpr float kProgressLift = 0.3f;
constexpr float kFillLift = 0.05f;  // above the progress's own disc
// A share of the zone's radius: the default 10 gives a progress disc of radius 6.
constexpr float kProgressRadius = 0.6f;

// The entry's values in one struct, so the build step can capture them by value.
struct ZoneSettings {
    Placement placement;
    float radius;
    // Delays the trigger's enable; the next three pace the controller's steps instead.
    float timeout;
    float maxTimeout;
    float minTimeout;
    float timeoutSmoothing;
    engine::Color color;
};

// The disc whose unfinished share the fill covers, scaled in while the zone runs.
ProgressCircleController& AddProgressCircle(engine::SceneObject& zone, const ZoneSettings& settings,
                                            LevelBuildContext& context) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    const float radius = settings.radius * kProgressRadius;
    engine::SceneObject& progress = context.CreateChild("Progress", zone);
    progress.GetTransform().SetLocalPosition({0.0f, kProgressLift, 0.0f});
    // Hidden at first: the circle controller scales this object to 1 while the zone is active, and
    // the disc and the fill, as its children, grow with it.
    progress.GetTransform().SetLocalScale(engine::Vector3::Zero());
    PrimitivePart{"Done", meshes.Disc(radius, 32), kDone, {}}.AddTo(progress, context);

    engine::SceneObject& fillObject = context.CreateChild("Fill", progress);
    // At full scale the fill lies 0.3 + 0.05 = 0.35 above the zone's origin, in the zone's local
    // units.
    fillObject.GetTransform().SetLocalPosition({0.0f, kFillLift, 0.0f});
    auto& fill = fillObject.AddComponent<ProgressDisc>();
    fill.SetRadius(radius);
    // Relies on the renderer that ProgressDisc adds when it rebuilds, so this must stay after
    // AddComponent and SetRadius.
    fillObject.GetComponent<engine::render::MeshRenderer>()->SetMaterial(
        engine::render::Material::Create("Fill", kNotYet));

    auto& circle = zone.AddComponent<ProgressCircleController>();
    circle.SetRing(&progress);
    circle.SetFill(&fill);
    return circle;
}

}  // namespace

BuildStep InteractionZoneBuilder::Read(LevelNode& entry) const {
    ZoneSettings settings{};
    settings.placement = Placement::Read(entry);
    settings.radius = ReadPositive(entry, "radius", 10.0f);
    settings.timeout = entry.OptionalFloat("timeout", 0.0f);
    settings.maxTimeout = ReadPositive(entry, "maxTimeout", 1.0f);
    settings.minTimeout = entry.OptionalFloat("minTimeout", 0.1f);
    settings.timeoutSmoothing = ReadPositive(entry, "timeoutSmoothing", 0.8f);
    settings.color = entry.OptionalColor("color", kSand);
    // Equal values pass, and the zone's progress then reads 1 from the start. A maxTimeout of 0.05
    // on its own is reported too, since minTimeout defaults to 0.1.
    if (settings.minTimeout > settings.maxTimeout)
        entry.Error("minTimeout", "must not be above maxTimeout");

    ZoneGround ground;
    ground.radius = settings.radius;
    ground.color = settings.color;
    // Copies everything, because the step runs after Read's locals are gone.
    return [=](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& zone = context.CreateObject("Zone");
        settings.placement.ApplyTo(zone.GetTransform());
        ground.AddTo(zone, context, &zone.AddComponent<engine::physics::SphereVolume>());

        auto& controller = zone.AddComponent<ProgressZoneController>();
        controller.maxTimeout = settings.maxTimeout;
        controller.minTimeout = settings.minTimeout;
        controller.timeoutSmoothing = settings.timeoutSmoothing;
        controller.SetCircle(&AddProgressCircle(zone, settings, context));
        ZoneProgressLabel::Create(zone, controller);

        auto& trigger = zone.AddComponent<InteractionTrigger>();
        trigger.timeout = settings.timeout;
        // Without this link a focus would start nothing, as the trigger acts only through the
        // controller's state.
        trigger.SetController(&controller);
        return &zone;
    };
}

}  // namespace crownfield
