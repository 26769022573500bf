/*
 * Reads a hero entry into plain settings and returns a build step that assembles the hero from
 * them. The step puts the steering, health and control components on the hero object, the jointed
 * figure with its animation on a child, and the ragdoll, effects and ore collector beside that
 * child. The heads-up display is joined later through a link: only then is the joystick drawn and
 * do collected pieces have a bar to fly to. The feedback object is shared between the collector's
 * listener and that link, which fills it in.
 */
#include "player/HeroBuilder.h"

#include <memory>
#include <optional>
#include <string>

#include "content/BurstTemplate.h"
#include "content/Placement.h"
#include "content/PrimitivePart.h"
#include "content/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/animation/ProceduralRig.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/SphereVolume.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObjectFactory.h"
#include "idle/InterfaceManager.h"
#include "military/DamageableCharacter.h"
#include "player/BackpackController.h"
#include "player/CharacterMotions.h"
#include "player/CharacterMovement.h"
#include "player/JoystickArt.h"
#include "player/OreCollectorController.h"
#include "player/PlayerAnimationEvents.h"
#include "player/PlayerController.h"
#include "player/TapToFastForward.h"
#include "player/TouchJoystick.h"
#include "ui/HeadsUpBuilder.h"

namespace crownfield {

namespace {

// The figure is about this tall; the rig scales its motion by it.
constexpr float kHeight = 5.5f;
// Used for both the hero's sphere volume and its character mover, so what touches the hero and
// what blocks it agree in size.
constexpr float kBodyRadius = 1.5f;
// Twice the body radius, so pieces are collected at a distance from the body.
constexpr float kCollectorRadius = 3.0f;
// Steady walking at this "Speed" takes full strides: the default walk speed, in the speed parameter's
// units (PlayerController::SPEED_PARAMETER_UNIT).
constexpr float kFullStrideSpeed = 0.8f;

constexpr engine::Color kSkin{0.95f, 0.76f, 0.56f, 1.0f};
constexpr engine::Color kTrousers{0.24f, 0.25f, 0.30f, 1.0f};
constexpr engine::Color kLeather{0.45f, 0.30f, 0.17f, 1.0f};
constexpr engine::Color kIron{0.62f, 0.64f, 0.68f, 1.0f};
constexpr engine::Color kHitColor{0.90f, 0.18f, 0.15f, 1.0f};
constexpr engine::Color kUpgradeColor{0.98f, 0.80f, 0.25f, 1.0f};
// Less than half opaque, so the scene stays visible under the joystick.
constexpr engine::Color kJoystickColor{1.0f, 1.0f, 1.0f, 0.45f};

// Everything the build step needs from the entry. The initial values double as the defaults that
// ReadHero passes on for fields the entry leaves out.
struct HeroSettings {
    Placement placement;
    engine::Color color;
    float walkSpeed = 4.0f;
    int health = 10;
    std::optional<LevelReference> interface;
    float joystickRadius = 80.0f;
    float joystickSmoothing = 0.25f;
    std::shared_ptr<const engine::animation::AnimatorController> animation;
};

// Scales the colour channels and leaves alpha alone, so a darker shade stays as opaque as its
// source.
engine::Color Shade(engine::Color color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// A joint of the figure: an empty object at the pivot that the rig turns.
engine::SceneObject& Joint(LevelBuildContext& context, engine::SceneObject& parent, const char* name,
                           engine::Vector3 pivot) {
    // The pivot is in the parent's space. Parts added to the joint are offset from it, so turning
    // the joint swings them around that point.
    engine::SceneObject& joint = context.CreateChild(name, parent);
    joint.GetTransform().SetLocalPosition(pivot);
    return joint;
}

// Returns the backpack, which the hero's backpack controller sizes.
engine::SceneObject& BuildFigure(LevelBuildContext& context, engine::SceneObject& character,
                                 engine::Color color) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    const auto box = [&meshes](engine::Vector3 size) { return meshes.Box(size); };
    // The hip is at height 2 and the leg, 2 tall, is centred 1 below it, so the foot ends at 0,
    // the character's own ground level.
    for (const auto& [name, x] : {std::pair{"LegL", -0.45f}, std::pair{"LegR", 0.45f}}) {
        engine::SceneObject& leg = Joint(context, character, name, {x, 2.0f, 0.0f});
        PrimitivePart{"Leg", box({0.7f, 2.0f, 0.8f}), kTrousers, {0.0f, -1.0f, 0.0f}}.AddTo(leg, context);
    }
    // Head and arms are joints of the character and not of the body, so turning the body does not
    // carry them along. A motion has to turn or shift them itself, as the shifts of the whole
    // upper body do.
    engine::SceneObject& body = Joint(context, character, "Body", {0.0f, 2.0f, 0.0f});
    PrimitivePart{"Torso", box({2.0f, 2.0f, 1.2f}), color, {0.0f, 1.0f, 0.0f}}.AddTo(body, context);
    PrimitivePart{"Belt", box({2.1f, 0.3f, 1.3f}), kLeather, {0.0f, 0.15f, 0.0f}}.AddTo(body, context);
    // The torso reaches 0.6 back and the pack is 0.7 deep, so a centre at -0.95 puts its front
    // face right against the torso at scale 1. It belongs to the body joint and leans with it.
    engine::SceneObject& backpack =
        PrimitivePart{"Backpack", box({1.4f, 1.4f, 0.7f}), kLeather, {0.0f, 1.1f, -0.95f}}
            .AddTo(body, context)
            .GetObject();

    engine::SceneObject& head = Joint(context, character, "Head", {0.0f, 4.0f, 0.0f});
    PrimitivePart{"Face", meshes.Sphere(0.75f, 12, 8), kSkin, {0.0f, 0.75f, 0.0f}}.AddTo(head, context);
    // The hat's top is at 4.0 + 1.4 + 0.2 = 5.6, which is where the figure's height of about 5.5
    // comes from. Keep kHeight in step when changing the proportions.
    PrimitivePart{"Hat", box({1.3f, 0.4f, 1.3f}), Shade(color, 0.7f), {0.0f, 1.4f, 0.0f}}.AddTo(head,
                                                                                                context);

    // The torso is 1 wide to each side and a sleeve 0.25, so a shoulder at 1.25 lets the sleeve
    // touch the torso without cutting into it.
    for (const auto& [name, x] : {std::pair{"ArmL", -1.25f}, std::pair{"ArmR", 1.25f}}) {
        engine::SceneObject& arm = Joint(context, character, name, {x, 3.8f, 0.0f});
        PrimitivePart{"Sleeve", box({0.5f, 1.7f, 0.5f}), color, {0.0f, -0.85f, 0.0f}}.AddTo(arm, context);
        PrimitivePart{"Hand", meshes.Sphere(0.3f, 8, 6), kSkin, {0.0f, -1.75f, 0.0f}}.AddTo(arm, context);
        // The name is a plain character pointer here; making it a string compares the text and not
        // the addresses.
        if (std::string(name) == "ArmR") {
            engine::SceneObject& tool = Joint(context, arm, "Tool", {0.0f, -1.7f, 0.0f});
            // The handle runs from -0.3 to 1.9 along z, through the hand, and the pick's head sits
            // at its far end.
            PrimitivePart{"Handle", box({0.2f, 0.2f, 2.2f}), kLeather, {0.0f, 0.0f, 0.8f}}.AddTo(tool,
                                                                                                 context);
            PrimitivePart{"Pick", box({1.2f, 0.25f, 0.25f}), kIron, {0.0f, 0.0f, 1.9f}}.AddTo(tool, context);
        }
    }
    return backpack;
}

// The body after death, lying on its back, a little faded.
engine::SceneObject& BuildRagdoll(LevelBuildContext& context, engine::SceneObject& hero,
                                  engine::Color color) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    engine::SceneObject& ragdoll = context.CreateChild("Ragdoll", hero);
    const engine::Color faded = Shade(color, 0.6f);
    // Each part's height above the ground is about half its thickness, so the body rests on the
    // ground: the torso, 1.2 thick, is centred at 0.6. Along z the legs end at -0.2, where the
    // torso begins, and the head lies beyond it.
    PrimitivePart{"Torso", meshes.Box({2.0f, 1.2f, 2.0f}), faded, {0.0f, 0.6f, -1.2f}}.AddTo(ragdoll,
                                                                                             context);
    PrimitivePart{"Face", meshes.Sphere(0.75f, 12, 8), Shade(kSkin, 0.8f), {0.0f, 0.75f, -3.0f}}.AddTo(
        ragdoll, context);
    for (float x : {-0.45f, 0.45f})
        PrimitivePart{"Leg", meshes.Box({0.7f, 0.7f, 2.0f}), kTrousers, {x, 0.35f, 0.8f}}.AddTo(ragdoll,
                                                                                                context);
    for (float x : {-1.5f, 1.5f}) {
        engine::render::MeshRenderer& arm =
            PrimitivePart{"Arm", meshes.Box({0.5f, 0.5f, 1.7f}), faded, {x, 0.3f, -1.8f}}.AddTo(ragdoll,
                                                                                                context);
        // Opposite angles splay the two arms as mirror images.
        arm.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, x < 0.0f ? 25.0f : -25.0f, 0.0f));
    }
    // Inactive, so it is not seen with the living hero; the player controller receives it as a
    // template.
    ragdoll.SetActive(false);
    return ragdoll;
}

// The hit and upgrade effects share all these settings and differ only in name and colour.
engine::SceneObject& BuildEffect(LevelBuildContext& context, engine::SceneObject& hero, const char* name,
                                 engine::Color color) {
    engine::render::ParticleBurst::Settings burst;
    burst.count = 14;
    burst.startColor = color;
    // The same colour at zero alpha, so particles fade out without changing hue.
    burst.endColor = {color.r, color.g, color.b, 0.0f};
    burst.minSpeed = 6.0f;
    burst.maxSpeed = 14.0f;
    burst.spreadDegrees = 70.0f;
    burst.gravity = 30.0f;
    burst.minLifetime = 0.3f;
    burst.maxLifetime = 0.6f;
    burst.startSize = 0.8f;
    burst.endSize = 0.2f;
    engine::SceneObject& effect = AddBurstTemplate(hero, name, burst, context);
    // 5.5 * 0.6 = 3.3, inside the torso, which spans heights 2 to 4.
    effect.GetTransform().SetLocalPosition({0.0f, kHeight * 0.6f, 0.0f});
    return effect;
}

// Where the icons of collected pieces fly to, once the heads-up display is linked.
struct CollectFeedback {
    // Empty until the display is linked, and it stays so for a hero without an interface; FlyIcon
    // then shows nothing.
    engine::Handle<IdleFramework::InterfaceManager> bar;

    void FlyIcon(CollectibleController& piece) const {
        IdleFramework::InterfaceManager* manager = bar.Get();
        const IdleFramework::Amount& amount = piece.Amount();
        IdleFramework::CurrencyController* currency = amount.Currency();
        // Only the icon depends on these; the caller collects the piece either way.
        if (manager != nullptr && currency != nullptr)
            manager->AnimateParticleGain(*currency, amount.amount, piece.GetObject());
    }
};

void BuildOreCollector(LevelBuildContext& context, engine::SceneObject& hero, PlayerController& player,
                       std::shared_ptr<CollectFeedback> feedback) {
    // A child of its own, so the wide collecting sphere stays separate from the body's sphere on
    // the hero.
    engine::SceneObject& collector = context.CreateChild("Ore Collector", hero);
    auto& volume = collector.AddComponent<engine::physics::SphereVolume>();
    volume.SetRadius(kCollectorRadius);
    // Limits the sphere to objects with the collectible tag.
    volume.SetTagFilter({CollectibleController::TAG});
    auto& ore = collector.AddComponent<OreCollectorController>();
    const engine::Handle<PlayerController> handle(&player);
    ore.onCollectOre.AddListener(
        player.GetLifetime(), [handle, feedback](CollectibleController& piece, engine::SceneObject& target) {
            // A piece already collected is passed over, so it neither pays nor sends an icon a
            // second time.
            if (!handle || piece.Collected())
                return;
            // The icon goes first, while the piece is still uncollected and its amount and object
            // can be read as they are.
            feedback->FlyIcon(piece);
            handle->CollectOre(piece, target);
        });
}

engine::ui::RectTransform& JoystickPart(engine::SceneObject& parent, const char* name, engine::Vector2 size,
                                        const engine::ui::Sprite& sprite) {
    engine::SceneObject& object = engine::ui::CreateUiObject(parent.GetWorld(), name, &parent);
    auto& rect = *object.GetComponent<engine::ui::RectTransform>();
    rect.SetSizeDelta(size);
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetSprite(sprite);
    image.SetColor(kJoystickColor);
    // The joystick is drawn on the interface but is not part of it: touches pass through it.
    image.SetRaycastTarget(false);
    return rect;
}

// The joystick's base (at the bottom centre until the first touch), its ring and its knob.
void BuildJoystick(engine::SceneObject& hud, TouchJoystick& joystick) {
    engine::SceneObject& object = engine::ui::CreateUiObject(hud.GetWorld(), "Joystick", &hud);
    auto& base = *object.GetComponent<engine::ui::RectTransform>();
    // Both anchors at the bottom centre and a zero size make the base a single point, 200 above
    // the canvas's lower edge; the ring and knob are its children and move with it.
    base.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    base.SetSizeDelta({0.0f, 0.0f});
    base.SetAnchoredPosition({0.0f, 200.0f});
    // With the default radius of 80 the knob is 64 across and the ring 160, so the ring's edge
    // marks the joystick's reach.
    const float knob = joystick.radius * 0.8f;
    joystick.SetJoystick(&base);
    joystick.SetRing(&JoystickPart(object, "Ring", {2.0f * joystick.radius, 2.0f * joystick.radius},
                                   JoystickArt::Ring(hud.GetWorld())));
    joystick.SetThumbstick(&JoystickPart(object, "Knob", {knob, knob}, JoystickArt::Disc(hud.GetWorld())));
}

HeroSettings ReadHero(LevelNode& entry) {
    HeroSettings settings;
    settings.placement = Placement::Read(entry);
    settings.color = entry.OptionalColor("color", {0.18f, 0.44f, 0.84f, 1.0f});
    settings.walkSpeed = ReadPositive(entry, "walkSpeed", settings.walkSpeed);
    settings.health = entry.OptionalInt("health", settings.health);
    // Zero or less is reported as an error on the field; the default of 10 passes.
    if (settings.health < 1)
        entry.Error("health", "must be at least 1");
    settings.interface = entry.OptionalReference("interface", HeadsUpBuilder::kIdSpace);
    settings.joystickRadius = ReadPositive(entry, "joystickRadius", settings.joystickRadius);
    settings.joystickSmoothing = ReadPositive(entry, "joystickSmoothing", settings.joystickSmoothing);
    // Loaded while reading, so the build step only shares the finished controller. The character
    // motions are passed in because the table refers to them by name.
    settings.animation = engine::animation::LoadAnimatorController(
        Resources::ContentDirectory() / "animation" / "hero.json", CharacterMotions());
    return settings;
}

}  // namespace

BuildStep HeroBuilder::Read(LevelNode& entry) const {
    const LevelId id = entry.RequireId(kIdSpace);
    const HeroSettings settings = ReadHero(entry);
    // Captures copies of the id and settings, so the step does not depend on the entry once Read
    // has returned.
    return [id, settings](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& hero = context.CreateObject("Hero");
        hero.SetTag("Player");
        // A negative index means the project has no such layer; the hero then keeps the layer it
        // was created with.
        if (const int layer = engine::Layers::NameToLayer("Player"); layer >= 0)
            hero.SetLayer(layer);
        settings.placement.ApplyTo(hero.GetTransform());
        hero.AddComponent<engine::physics::SphereVolume>().SetRadius(kBodyRadius);
        auto& joystick = hero.AddComponent<TouchJoystick>();
        joystick.radius = settings.joystickRadius;
        joystick.smoothing = settings.joystickSmoothing;
        hero.AddComponent<engine::physics::CharacterMover>().SetRadius(kBodyRadius);
        // Its Start looks for the character mover and the touch joystick on this same object, so
        // both have to be added to the hero.
        auto& movement = hero.AddComponent<CharacterMovement>();
        auto& health = hero.AddComponent<DamageableCharacter>();
        health.SetIsFriendly(true);
        health.SetHealth(settings.health);
        auto& player = hero.AddComponent<PlayerController>();
        // Set on the player controller and not on the movement, whose walk speed the controller
        // overwrites every frame.
        player.walkSpeed = settings.walkSpeed;
        hero.AddComponent<TapToFastForward>();

        // The visible figure is a separate child so that it can turn towards the travel direction
        // while the hero object keeps its own axes. The joystick is read along those axes; turning
        // the hero itself would bend the steering.
        engine::SceneObject& character = context.CreateChild("Character", hero);
        auto& animator = character.AddComponent<engine::animation::Animator>(settings.animation);
        character.AddComponent<PlayerAnimationEvents>();
        auto& rig = character.AddComponent<engine::animation::ProceduralRig>();
        rig.SetSettings({kHeight, 0.15f, kFullStrideSpeed});
        hero.AddComponent<BackpackController>().SetBackpack(&BuildFigure(context, character, settings.color));
        movement.SetCharacter(&character);
        player.SetCharacter(&character);
        player.SetAnimator(&animator);
        // The ragdoll and both effects hang from the hero and not from the character, so they do
        // not turn with the figure.
        player.SetRagdollTemplate(&BuildRagdoll(context, hero, settings.color));
        player.SetHitFxTemplate(&BuildEffect(context, hero, "Hit Effect", kHitColor));
        player.SetUpgradeFxTemplate(&BuildEffect(context, hero, "Upgrade Effect", kUpgradeColor));
        // Shared ownership keeps this alive for both the collector's listener and the display
        // link, whichever lasts longer.
        const auto feedback = std::make_shared<CollectFeedback>();
        BuildOreCollector(context, hero, player, feedback);
        context.Register(id, hero);

        if (settings.interface) {
            const engine::Handle<TouchJoystick> joystickHandle(&joystick);
            // The link may run after the hero is gone, so the joystick is held by a handle and
            // checked before anything is drawn for it.
            context.Link(*settings.interface, [joystickHandle, feedback](engine::SceneObject& hud) {
                if (joystickHandle)
                    BuildJoystick(hud, *joystickHandle);
                feedback->bar = hud.GetComponent<IdleFramework::InterfaceManager>();
            });
        }
        return &hero;
    };
}

}  // namespace crownfield
