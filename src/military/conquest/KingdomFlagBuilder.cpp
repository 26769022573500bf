/*
 * Turns a level entry into a flag that can be taken. Read() copies the entry into FlagSettings,
 * and the step it returns builds from that copy. BuildFlag() puts the save identity and the
 * unlockable on the root, and below it a Content object with the pole, a Held look and a Taken
 * look. The capture zone sits under Held and reports to the root's unlockable, which has Held as
 * its locked look and Taken as its unlocked one.
 */
#include "military/conquest/KingdomFlagBuilder.h"

#include <string>

#include "content/Placement.h"
#include "content/PrimitivePart.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/SphereVolume.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "interaction/InteractionTrigger.h"
#include "interaction/ProgressCircleController.h"
#include "interaction/ProgressDisc.h"
#include "interaction/ZoneGround.h"
#include "military/StyleBuilder.h"
#include "military/conquest/FlagCaptureController.h"
#include "military/conquest/FlagController.h"
#include "military/conquest/KingdomArt.h"
#include "save/SaveImplementation.h"
#include "save/SavedEntityImplementation.h"
#include "tiles/TileFeaturePrefab.h"
#include "tiles/UnlockableController.h"

namespace crownfield {

namespace {

constexpr engine::Color kZoneGround{0.95f, 0.80f, 0.45f, 1.0f};
constexpr engine::Color kDone{1.0f, 0.76f, 0.16f, 1.0f};
constexpr engine::Color kNotYet{0.22f, 0.25f, 0.30f, 1.0f};
constexpr engine::Color kHintFill{1.0f, 0.86f, 0.35f, 0.28f};
constexpr engine::Color kHintEdge{1.0f, 0.92f, 0.55f, 0.85f};
constexpr float kProgressRadius = 0.6f;  // share of the zone's radius
// Lifts above the parent object: the hint circle lies lower than the progress circle, so that the
// two do not share a plane where they overlap.
constexpr float kProgressLift = 0.3f;
constexpr float kHintLift = 0.14f;

// The initial values here are the defaults of the level entry: ReadFlag() passes each field's own
// value as the fallback, so a default is changed here and nowhere else.
struct FlagSettings {
    SavedLevelId id;
    Placement placement;
    LevelReference style;
    float height = 10.0f;
    float duration = 1.0f;
    engine::Vector3 zonePosition;
    float zoneRadius = 3.0f;
    float zoneTimeout = 0.3f;
    bool hintCircle = true;
    TileFeaturePrefab feature;
};

FlagSettings ReadFlag(LevelNode& entry) {
    FlagSettings flag;
    flag.id = entry.RequireSavedId(KingdomFlagBuilder::kIdSpace, KingdomFlagBuilder::kSavePrefix);
    flag.placement = Placement::Read(entry);
    flag.style = entry.RequireReference("style", StyleBuilder::kIdSpace);
    // Height and zone radius have to be above zero, as shapes are built from them; the two times
    // may be zero.
    flag.height = ReadPositive(entry, "height", flag.height);
    flag.duration = ReadNotNegative(entry, "duration", flag.duration);
    // Without a "zone" object all three defaults stand: centred on the flag, radius 3, timeout
    // 0.3. A zone that gives only some of the keys keeps the defaults for the rest.
    if (std::optional<LevelNode> zone = entry.OptionalObject("zone")) {
        flag.zonePosition = zone->OptionalVector3("position", flag.zonePosition);
        flag.zoneRadius = ReadPositive(*zone, "radius", flag.zoneRadius);
        flag.zoneTimeout = ReadNotNegative(*zone, "timeout", flag.zoneTimeout);
    }
    flag.hintCircle = entry.OptionalBool("hintCircle", flag.hintCircle);
    flag.feature = TileFeaturePrefab::Read(entry);
    return flag;
}

// The radius arrives already reduced to its share of the zone: a zone of 3 units gets a circle of
// 3 * 0.6 = 1.8.
ProgressCircleController& AddProgressCircle(LevelBuildContext& context, engine::SceneObject& zone,
                                            float radius) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    engine::SceneObject& progress = context.CreateChild("Progress", zone);
    progress.GetTransform().SetLocalPosition({0.0f, kProgressLift, 0.0f});
    // Scaled to nothing at first, so a new zone shows no progress circle; the controller receives
    // this object as its ring.
    progress.GetTransform().SetLocalScale(engine::Vector3::Zero());
    PrimitivePart{"Done", meshes.Disc(radius, 32), kDone, {}}.AddTo(progress, context);
    engine::SceneObject& fillObject = context.CreateChild("Fill", progress);
    // Raised a little above the Done disc of the same radius, since two discs in one plane would
    // flicker.
    fillObject.GetTransform().SetLocalPosition({0.0f, 0.05f, 0.0f});
    auto& fill = fillObject.AddComponent<ProgressDisc>();
    fill.SetRadius(radius);
    // No renderer is added here, so ProgressDisc has to bring one with it before this line runs.
    fillObject.GetComponent<engine::render::MeshRenderer>()->SetMaterial(
        engine::render::Material::Create("Fill", kNotYet));
    auto& circle = zone.AddComponent<ProgressCircleController>();
    circle.SetRing(&progress);
    circle.SetFill(&fill);
    return circle;
}

// A flat circle of diameter 1 with a bright edge, scaled by the capture zone.
engine::SceneObject& BuildHint(LevelBuildContext& context, engine::SceneObject& parent) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    engine::SceneObject& hint = context.CreateChild("Hint", parent);
    hint.GetTransform().SetLocalPosition({0.0f, kHintLift, 0.0f});
    // With a radius of 0.5 the scale equals the diameter in units: a scale of 6 shows a reach of
    // 3.
    PrimitivePart{"Reach", meshes.Disc(0.5f, 48), kHintFill, {}}.AddTo(hint, context);
    // The ring's outer radius matches the disc's, so the bright edge ends exactly where the reach
    // does; the 0.01 lift keeps it from flickering against the fill.
    PrimitivePart{"Edge", meshes.Ring(0.485f, 0.5f, 48), kHintEdge, {0.0f, 0.01f, 0.0f}}.AddTo(hint, context);
    return hint;
}

FlagCaptureController& BuildZone(const FlagSettings& settings, LevelBuildContext& context,
                                 engine::SceneObject& held) {
    engine::SceneObject& zone = context.CreateChild("Capture Zone", held);
    zone.GetTransform().SetLocalPosition(settings.zonePosition);
    // The volume gets no radius here; it is handed to the ground below, together with the zone's
    // radius.
    auto& volume = zone.AddComponent<engine::physics::SphereVolume>();
    ZoneGround ground;
    ground.radius = settings.zoneRadius;
    ground.color = kZoneGround;
    ground.AddTo(zone, context, &volume);
    auto& capture = zone.AddComponent<FlagCaptureController>();
    capture.duration = settings.duration;
    capture.SetProgressCircle(&AddProgressCircle(context, zone, settings.zoneRadius * kProgressRadius));
    // The hint hangs under Held and not under the zone, so it stays centred on the flag even when
    // the zone is moved aside: with a zone at [4, 0, 0] the circle still spreads from the pole.
    // Without the hint the controller is simply given none.
    if (settings.hintCircle)
        capture.SetHint(&BuildHint(context, held));
    auto& trigger = zone.AddComponent<InteractionTrigger>();
    trigger.timeout = settings.zoneTimeout;
    trigger.SetController(&capture);
    return capture;
}

engine::SceneObject* BuildFlag(const FlagSettings& settings, LevelBuildContext& context) {
    engine::SceneObject& root = context.CreateObject("Flag " + settings.id.level.id);
    settings.placement.ApplyTo(root.GetTransform());
    root.AddComponent<SavedEntityImplementation>().SetId(settings.id.saved);
    root.AddComponent<FlagController>();
    auto& unlockable = root.AddComponent<UnlockableController>();

    engine::SceneObject& content = context.CreateChild("Content", root);
    engine::SceneObject& pole = context.CreateChild("Pole", content);
    KingdomArt::Styled styled;
    KingdomArt::Flag(context, pole, settings.height, styled);
    styled.AddTo(pole);
    engine::SceneObject& held = context.CreateChild("Held", content);
    engine::SceneObject& taken = context.CreateChild("Taken", content);
    // The crown is not given the Styled collector, so it is not among the parts collected for the
    // kingdom's style.
    KingdomArt::Crown(context, taken, settings.height);

    FlagCaptureController& capture = BuildZone(settings, context, held);
    // The listener holds a handle instead of a reference, so it can tell when the unlockable has
    // been destroyed.
    const engine::Handle<UnlockableController> flag(unlockable);
    capture.onUnlock.AddListener(root.GetLifetime(), [flag] {
        if (UnlockableController* taking = flag.Get())
            taking->Unlock();
    });
    unlockable.SetLockedState(&held);
    unlockable.SetUnlockedState(&taken);
    // Has to follow the two setters above, since the looks it applies must already be known.
    unlockable.UpdateState(true);
    // Links the style to the pole, the same object that received the collected parts above.
    StyleBuilder::LinkStyle(context, settings.style, pole);
    // Content is passed along with the root because the pole and both looks hang under it, so one
    // object stands for everything the land can show or hide.
    if (settings.feature.Any())
        settings.feature.AddTo(root, content, context);
    context.Register(settings.id.level, root);
    return &held;
}

}  // namespace

BuildStep KingdomFlagBuilder::Read(LevelNode& entry) const {
    const FlagSettings settings = ReadFlag(entry);
    // The settings are captured by value, so the step does not depend on the level entry still
    // existing when it runs.
    return [settings](LevelBuildContext& context) -> engine::SceneObject* {
        return BuildFlag(settings, context);
    };
}

}  // namespace crownfield
