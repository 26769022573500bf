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
#include "interaction/TriggerShapeController.h"
#include "interaction/ZoneProgressLabel.h"

namespace crownfield {

namespace {

constexpr engine::Color kSand{0.93f, 0.83f, 0.52f, 1.0f};
constexpr engine::Color kRim{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kDone{1.0f, 0.76f, 0.16f, 1.0f};
constexpr engine::Color kNotYet{0.22f, 0.25f, 0.30f, 1.0f};
// Layers of flat pieces just above the ground, so none of them flickers through another.
constexpr float kGroundLift = 0.1f;
constexpr float kRimLift = 0.2f;
constexpr float kProgressLift = 0.3f;
constexpr float kFillLift = 0.05f;  // above the progress's own disc
constexpr float kRimWidth = 0.1f;   // share of the radius
constexpr float kProgressRadius = 0.6f;
constexpr float kRimShrunk = 0.85f;  // the rim's scale while the hero is away

struct ZoneSettings {
    Placement placement;
    float radius;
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
    progress.GetTransform().SetLocalScale(engine::Vector3::Zero());
    PrimitivePart{"Done", meshes.Disc(radius, 32), kDone, {}}.AddTo(progress, context);

    engine::SceneObject& fillObject = context.CreateChild("Fill", progress);
    fillObject.GetTransform().SetLocalPosition({0.0f, kFillLift, 0.0f});
    auto& fill = fillObject.AddComponent<ProgressDisc>();
    fill.SetRadius(radius);
    fillObject.GetComponent<engine::render::MeshRenderer>()->SetMaterial(
        engine::render::Material::Create("Fill", kNotYet));

    auto& circle = zone.AddComponent<ProgressCircleController>();
    circle.SetRing(&progress);
    circle.SetFill(&fill);
    return circle;
}

void AddRim(engine::SceneObject& zone, const ZoneSettings& settings, LevelBuildContext& context) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    const PrimitivePart rim{"Rim",
                            meshes.Ring(settings.radius * (1.0f - kRimWidth), settings.radius, 40),
                            kRim,
                            {0.0f, kRimLift, 0.0f}};
    engine::render::MeshRenderer& rimRenderer = rim.AddTo(zone, context);
    auto& shape = zone.AddComponent<TriggerShapeController>();
    shape.radius = settings.radius;
    shape.minScale = kRimShrunk;
    shape.maxScale = 1.0f;
    shape.SetRing(&rimRenderer.GetObject());
    shape.ApplySettings();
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
    if (settings.minTimeout > settings.maxTimeout)
        entry.Error("minTimeout", "must not be above maxTimeout");

    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    const PrimitivePart ground{
        "Ground", meshes.Disc(settings.radius, 40), settings.color, {0.0f, kGroundLift, 0.0f}};
    return [=](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& zone = context.CreateObject("Zone");
        settings.placement.ApplyTo(zone.GetTransform());
        ground.AddTo(zone, context);
        zone.AddComponent<engine::physics::SphereVolume>();
        AddRim(zone, settings, context);

        auto& controller = zone.AddComponent<ProgressZoneController>();
        controller.maxTimeout = settings.maxTimeout;
        controller.minTimeout = settings.minTimeout;
        controller.timeoutSmoothing = settings.timeoutSmoothing;
        controller.SetCircle(&AddProgressCircle(zone, settings, context));
        ZoneProgressLabel::Create(zone, controller);

        auto& trigger = zone.AddComponent<InteractionTrigger>();
        trigger.timeout = settings.timeout;
        trigger.SetController(&controller);
        return &zone;
    };
}

}  // namespace crownfield
