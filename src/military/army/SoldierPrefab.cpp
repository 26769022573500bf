/*
 * Assembles a soldier from primitive meshes and wires its components together. Build creates the
 * root switched off, adds body, agent, health and save binding, then the figure, bursts, ragdoll
 * and sensor, and hands these to the soldier's controller. Styled parts are gathered in one list
 * along the way and reach the style controller only after figure and ragdoll have added theirs.
 * The health bar comes last; AddHealthBar can also be called on its own for another character.
 */
#include "military/army/SoldierPrefab.h"

#include <vector>

#include "content/PrimitivePart.h"
#include "content/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/animation/ProceduralRig.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/SphereVolume.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObjectFactory.h"
#include "military/DamageableCharacter.h"
#include "military/StyleController.h"
#include "military/army/HealthBarController.h"
#include "military/army/SoldierAnimationEvents.h"
#include "military/army/SoldierController.h"
#include "player/CharacterMotions.h"
#include "save/SaveImplementation.h"
#include "save/SavedEntityImplementation.h"
#include "ui/InterfaceParts.h"

namespace crownfield {

namespace {

// Used both for the layer of the soldier's root and in the sensor's mask, so that soldiers notice
// each other; the two must stay the same name.
constexpr const char* kLayer = "Soldier";
constexpr engine::Color kSkin{0.93f, 0.74f, 0.55f, 1.0f};
constexpr engine::Color kLeather{0.42f, 0.28f, 0.16f, 1.0f};
constexpr engine::Color kIron{0.70f, 0.72f, 0.76f, 1.0f};
constexpr engine::Color kHitColor{0.92f, 0.16f, 0.12f, 1.0f};
constexpr engine::Color kSwingColor{1.0f, 0.98f, 0.88f, 0.9f};
constexpr engine::Color kBarTrack{0.12f, 0.10f, 0.10f, 0.85f};
constexpr engine::Color kBarFill{0.36f, 0.85f, 0.30f, 1.0f};
// Steady walking at this "Speed" takes full strides.
constexpr float kFullStrideSpeed = 0.9f;
// In canvas units: at the scale below, one segment is 34 * 0.045 = 1.53 world units wide and 9 *
// 0.045 = 0.405 high.
constexpr engine::Vector2 kSegmentSize{34.0f, 9.0f};
constexpr float kBarUnitsPerCanvasUnit = 0.045f;

// Scales the colour and leaves alpha alone. Nothing is clamped, so a factor above 1 can push a
// channel past 1; the skin's red at 0.8 gives 0.93 * 0.8 = 0.744.
engine::Color Shade(engine::Color color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// The parts that take the style's colours, for its controller.
struct StyledParts {
    // Holds the parts of both colour groups together: six from the figure and three from the
    // ragdoll. The pointers do not own the renderers.
    std::vector<engine::render::MeshRenderer*> all;

    // The part's material takes the group's name and draws with the style's colour property.
    engine::render::MeshRenderer& Add(engine::render::MeshRenderer& part, std::string_view material) {
        const auto& shared = part.GetMaterial();
        shared->SetName(std::string(material));
        shared->SetColorProperty(std::string(StyleController::MAIN_COLOR_PROPERTY));
        all.push_back(&part);
        return part;
    }
};

// An empty object at the turning point, given in the parent's local space. The mesh hangs from it
// with an offset of its own, so turning the joint swings the part about the pivot and not about
// its middle.
engine::SceneObject& Joint(LevelBuildContext& context, engine::SceneObject& parent, const char* name,
                           engine::Vector3 pivot) {
    engine::SceneObject& joint = context.CreateChild(name, parent);
    joint.GetTransform().SetLocalPosition(pivot);
    return joint;
}

// Heights stack from the ground: legs from 0 to 1.7, the coat from there to 3.4, and the face from
// 3.4 to 3.4 + 2 * 0.62 = 4.64, close to HEIGHT. Head and arms hang from the character, not from
// the body joint, so a change to the coat's height means moving their pivots too.
void BuildFigure(LevelBuildContext& context, engine::SceneObject& character, const StyleData& style,
                 StyledParts& styled) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    const auto box = [&meshes](engine::Vector3 size) { return meshes.Box(size); };
    const std::string_view main = StyleController::MAIN_COLOR_MATERIAL;
    const std::string_view clothes = StyleController::SECONDARY_COLOR_MATERIAL;
    for (const auto& [name, x] : {std::pair{"LegL", -0.38f}, std::pair{"LegR", 0.38f}}) {
        // The pivot is the hip: the leg is 1.7 tall and centred 0.85 below it, so its top meets
        // the coat and its sole is at 0.
        engine::SceneObject& leg = Joint(context, character, name, {x, 1.7f, 0.0f});
        styled.Add(
            PrimitivePart{"Leg", box({0.6f, 1.7f, 0.7f}), style.secondaryColor, {0.0f, -0.85f, 0.0f}}.AddTo(
                leg, context),
            clothes);
    }
    engine::SceneObject& body = Joint(context, character, "Body", {0.0f, 1.7f, 0.0f});
    styled.Add(PrimitivePart{"Coat", box({1.7f, 1.7f, 1.0f}), style.mainColor, {0.0f, 0.85f, 0.0f}}.AddTo(
                   body, context),
               main);
    // Wider and deeper than the coat (1.8 against 1.7, 1.1 against 1.0), so its faces lie outside
    // the coat's and show. It is not added to the styled parts and keeps its leather colour.
    PrimitivePart{"Belt", box({1.8f, 0.25f, 1.1f}), kLeather, {0.0f, 0.15f, 0.0f}}.AddTo(body, context);

    engine::SceneObject& head = Joint(context, character, "Head", {0.0f, 3.4f, 0.0f});
    PrimitivePart{"Face", meshes.Sphere(0.62f, 12, 8), kSkin, {0.0f, 0.62f, 0.0f}}.AddTo(head, context);
    PrimitivePart{"Helmet", meshes.Cone(0.7f, 0.8f, 10), kIron, {0.0f, 1.05f, 0.0f}}.AddTo(head, context);

    for (const auto& [name, x] : {std::pair{"ArmL", -1.05f}, std::pair{"ArmR", 1.05f}}) {
        engine::SceneObject& arm = Joint(context, character, name, {x, 3.2f, 0.0f});
        styled.Add(
            PrimitivePart{"Sleeve", box({0.45f, 1.45f, 0.45f}), style.mainColor, {0.0f, -0.72f, 0.0f}}.AddTo(
                arm, context),
            main);
        PrimitivePart{"Hand", meshes.Sphere(0.26f, 8, 6), kSkin, {0.0f, -1.5f, 0.0f}}.AddTo(arm, context);
        // Compared as a string_view because the name is a plain character pointer, and == on two
        // of those would compare addresses. The left arm takes the shield and skips the sword.
        if (std::string_view(name) == "ArmL") {
            styled.Add(
                PrimitivePart{
                    "Shield", box({0.2f, 1.3f, 1.1f}), Shade(style.mainColor, 0.8f), {-0.25f, -1.2f, 0.3f}}
                    .AddTo(arm, context),
                main);
            continue;
        }
        // Placed at the hand's centre, so the sword turns about the grip. The blade, 1.9 long and
        // centred at 1.3, runs from 0.35 to 2.25, starting just past the hilt's end at 0.325.
        engine::SceneObject& sword = Joint(context, arm, "Tool", {0.0f, -1.5f, 0.0f});
        PrimitivePart{"Hilt", box({0.5f, 0.15f, 0.15f}), kLeather, {0.0f, 0.0f, 0.25f}}.AddTo(sword, context);
        PrimitivePart{"Blade", box({0.12f, 0.12f, 1.9f}), kIron, {0.0f, 0.0f, 1.3f}}.AddTo(sword, context);
    }
}

// The body after death, lying on its back.
engine::SceneObject& BuildRagdoll(LevelBuildContext& context, engine::SceneObject& soldier,
                                  const StyleData& style, StyledParts& styled) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    engine::SceneObject& ragdoll = context.CreateChild("Ragdoll", soldier);
    // The pieces line up along z: the coat from -1.85 to -0.15, the legs from -0.15 to 1.55, the
    // face centred at -2.5. Coat, face and legs are each raised by half their own height, so they
    // rest at y = 0.
    styled.Add(
        PrimitivePart{
            "Coat", meshes.Box({1.7f, 1.0f, 1.7f}), Shade(style.mainColor, 0.7f), {0.0f, 0.5f, -1.0f}}
            .AddTo(ragdoll, context),
        StyleController::MAIN_COLOR_MATERIAL);
    PrimitivePart{"Face", meshes.Sphere(0.62f, 12, 8), Shade(kSkin, 0.8f), {0.0f, 0.62f, -2.5f}}.AddTo(
        ragdoll, context);
    for (float x : {-0.38f, 0.38f}) {
        styled.Add(
            PrimitivePart{
                "Leg", meshes.Box({0.6f, 0.6f, 1.7f}), Shade(style.secondaryColor, 0.7f), {x, 0.3f, 0.7f}}
                .AddTo(ragdoll, context),
            StyleController::SECONDARY_COLOR_MATERIAL);
    }
    engine::render::MeshRenderer& blade =
        PrimitivePart{"Blade", meshes.Box({0.12f, 0.12f, 1.9f}), kIron, {1.6f, 0.1f, -0.6f}}.AddTo(ragdoll,
                                                                                                   context);
    blade.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 35.0f, 0.0f));
    // Stays hidden until SoldierDieState switches it on in place of the character.
    ragdoll.SetActive(false);
    return ragdoll;
}

// A standing burst under `parent`, at `at`, played by the blows and hits.
engine::render::ParticleBurst& BuildBurst(LevelBuildContext& context, engine::SceneObject& parent,
                                          const char* name,
                                          const engine::render::ParticleBurst::Settings& burst,
                                          engine::Vector3 at) {
    engine::SceneObject& effect = context.CreateChild(name, parent);
    effect.GetTransform().SetLocalPosition(at);
    return effect.AddComponent<engine::render::ParticleBurst>(burst);
}

engine::render::ParticleBurst::Settings HitBurst() {
    engine::render::ParticleBurst::Settings burst;
    burst.count = 10;
    burst.startColor = kHitColor;
    // The same colour at zero alpha, so the sparks fade out without changing hue.
    burst.endColor = {kHitColor.r, kHitColor.g, kHitColor.b, 0.0f};
    burst.minSpeed = 5.0f;
    burst.maxSpeed = 11.0f;
    burst.spreadDegrees = 70.0f;
    burst.gravity = 30.0f;
    burst.minLifetime = 0.25f;
    burst.maxLifetime = 0.5f;
    burst.startSize = 0.6f;
    burst.endSize = 0.15f;
    return burst;
}

// A swing: a fan of pale sparks along the blade's path, flat for a horizontal cut, upright for a
// vertical one.
engine::render::ParticleBurst::Settings SwingBurst(engine::Vector3 direction) {
    engine::render::ParticleBurst::Settings burst;
    burst.count = 8;
    burst.startColor = kSwingColor;
    burst.endColor = {kSwingColor.r, kSwingColor.g, kSwingColor.b, 0.0f};
    burst.direction = direction;
    burst.minSpeed = 4.0f;
    burst.maxSpeed = 7.0f;
    burst.spreadDegrees = 35.0f;
    // With no pull downwards the sparks keep to the given direction, within the spread; the hit
    // burst's sparks fall instead.
    burst.gravity = 0.0f;
    burst.minLifetime = 0.12f;
    burst.maxLifetime = 0.22f;
    burst.startSize = 0.35f;
    burst.endSize = 0.05f;
    return burst;
}

engine::physics::SphereVolume& AddSensor(LevelBuildContext& context, engine::SceneObject& soldier,
                                         float radius) {
    // A child object of its own, because the root already carries a SphereVolume for the body,
    // with another radius and another mask.
    engine::SceneObject& sensorObject = context.CreateChild("Sensor", soldier);
    auto& sensor = sensorObject.AddComponent<engine::physics::SphereVolume>();
    sensor.SetRadius(radius);
    // Only bodies count: the hero's and the soldiers'. The sensor's own object is on no layer a sensor
    // reacts to, so sensors never report each other.
    sensor.SetReactsTo({engine::Layers::GetMask({"Player", kLayer})});
    return sensor;
}

}  // namespace

std::shared_ptr<const engine::animation::AnimatorController> SoldierPrefab::Animation() {
    // Nothing is cached here: each call loads the table again.
    return engine::animation::LoadAnimatorController(
        Resources::ContentDirectory() / "animation" / "soldier.json", CharacterMotions());
}

SoldierController& SoldierPrefab::Build(LevelBuildContext& context, engine::SceneObject* parent,
                                        const std::string& name) const {
    const StyleData fallback;
    // May refer to the fallback, which therefore has to live as long as this reference. It only
    // picks the colours the parts are built with; the style controller is given the style pointer
    // itself, null or not.
    const StyleData& colours = style ? *style : fallback;
    engine::SceneObject& soldier =
        parent != nullptr ? context.CreateChild(name, *parent) : context.CreateObject(name);
    // Built switched off and switched on at the end, so that no part's creation hook runs before the
    // soldier is whole when it is built into a running scene.
    soldier.SetActive(false);
    // A negative index leaves the soldier on the layer it was created with.
    if (const int layer = engine::Layers::NameToLayer(kLayer); layer >= 0)
        soldier.SetLayer(layer);
    auto& body = soldier.AddComponent<engine::physics::SphereVolume>();
    body.SetRadius(BODY_RADIUS);
    // The body reports nothing itself; it is there to be noticed by sensors whose mask includes
    // its layer.
    body.SetReactsTo(engine::LayerMask::Nothing());
    auto& agent = soldier.AddComponent<engine::navigation::NavigationAgent>();
    agent.speed = speed;
    // Narrower than the body volume: 0.9 * 0.8 = 0.72.
    agent.radius = BODY_RADIUS * 0.8f;
    agent.height = HEIGHT;
    auto& health = soldier.AddComponent<DamageableCharacter>();
    // The local reference hides the field of the same name, so the field needs this->.
    health.SetHealth(this->health);
    auto& saved = soldier.AddComponent<SavedEntityImplementation>();
    saved.SetId(savedId);
    saved.SetIgnore(savedId.empty());

    engine::SceneObject& character = context.CreateChild("Character", soldier);
    auto& animator = character.AddComponent<engine::animation::Animator>(animation ? animation : Animation());
    auto& events = character.AddComponent<SoldierAnimationEvents>();
    character.AddComponent<engine::animation::ProceduralRig>().SetSettings({HEIGHT, 0.15f, kFullStrideSpeed});
    StyledParts styled;
    BuildFigure(context, character, colours, styled);
    // The swing bursts sit under the character and go inactive with it at death. The hit effect is
    // put under the soldier's root, which stays active when the body is swapped for the ragdoll.
    events.SetWeaponSwingHorizontal(&BuildBurst(context, character, "Horizontal Swing",
                                                SwingBurst({1.0f, 0.15f, 0.0f}), {0.0f, 2.6f, 1.6f}));
    events.SetWeaponSwingVertical(&BuildBurst(context, character, "Vertical Swing",
                                              SwingBurst({0.0f, -1.0f, 0.3f}), {0.4f, 3.2f, 1.8f}));

    auto& controller = soldier.AddComponent<SoldierController>();
    controller.damage = damage;
    controller.minAttackDistance = minAttackDistance;
    controller.SetCharacter(&character);
    controller.SetAnimator(&animator);
    // Has to run before the style controller receives the list below, since it adds the ragdoll's
    // coat and two legs to it.
    controller.SetRagdoll(&BuildRagdoll(context, soldier, colours, styled));
    controller.SetHitFx(&BuildBurst(context, soldier, "Hit Effect", HitBurst(), {0.0f, HEIGHT * 0.6f, 0.0f}));
    controller.SetSensor(&AddSensor(context, soldier, sensorRadius));

    auto& looks = soldier.AddComponent<StyleController>();
    looks.SetStyleData(style);
    // Both setters get the full list; what separates the groups is the material name that
    // StyledParts::Add gave each part.
    looks.SetMainColorRenderers(styled.all);
    looks.SetSecondaryColorRenderers(styled.all);
    AddHealthBar(soldier, health, HEIGHT + 0.8f);
    soldier.SetActive(true);
    return controller;
}

HealthBarController& AddHealthBar(engine::SceneObject& character, DamageableCharacter& health, float lift) {
    using namespace InterfaceParts;
    // Counts one gap for each segment, so the row has one gap more than lies between the segments.
    const float width = HealthBarController::MAX_ITEMS * (kSegmentSize.x + HealthBarController::ITEM_GAP);
    engine::ui::Canvas& canvas = engine::ui::CreateWorldCanvas(
        character.GetWorld(), "Health Bar", character, {width, kSegmentSize.y}, kBarUnitsPerCanvasUnit);
    canvas.SetWorldOffset({0.0f, lift, 0.0f});
    engine::SceneObject& bar = canvas.GetObject();
    engine::SceneObject& items = Element(bar, "Items", {{0.5f, 0.5f}, {width, kSegmentSize.y}, {}});

    // One segment is built as a template: a dark track with the fill as its child. It hangs from
    // the bar itself, beside the items container and not inside it.
    engine::ui::Image& track = Panel(bar, "Segment", {{0.5f, 0.5f}, kSegmentSize, {}}, kBarTrack);
    track.SetRaycastTarget(false);
    engine::ui::Image& fill = Panel(track.GetObject(), "Fill", {{0.5f, 0.5f}, kSegmentSize, {}}, kBarFill);
    fill.SetRaycastTarget(false);
    // The fill amount applies to filled images; with a left origin the colour shrinks towards the
    // left as the amount drops.
    fill.SetType(engine::ui::ImageType::Filled);
    fill.SetFillMethod(engine::ui::FillMethod::Horizontal);
    fill.SetFillOrigin(engine::ui::FillOrigin::Left);
    auto& segment = track.GetObject().AddComponent<HealthBarItemController>();
    segment.SetFill(&fill);
    // The template is kept hidden, so that it does not show as a segment of its own.
    track.GetObject().SetActive(false);

    auto& controller = bar.AddComponent<HealthBarController>();
    controller.SetDamageable(&health);
    controller.SetItemTemplate(&segment);
    controller.SetItemsContainer(&items);
    return controller;
}

}  // namespace crownfield
