/*
 * Assembles a storage's worker template from primitive parts: a root that the navigation agent
 * moves, and a "Character" child holding the animator, the rig and the figure. The figure hangs
 * from joints for legs, body, head and arms, each placed at the point its parts turn about. While
 * the parts are built, those that take the kingdom's colours are gathered in one StyledParts,
 * which Build hands to the StyleController at the end. The controller comes after the figure
 * because it needs the animator and the bundle.
 */
#include "resources/logistics/WorkerPrefab.h"

#include <string_view>
#include <vector>

#include "content/PrimitivePart.h"
#include "content/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/animation/ProceduralRig.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/render/MeshLibrary.h"
#include "military/StyleController.h"
#include "player/CharacterMotions.h"
#include "resources/logistics/WorkerAnimationEvents.h"
#include "resources/logistics/WorkerController.h"

namespace crownfield {

namespace {

constexpr engine::Color kSkin{0.93f, 0.74f, 0.55f, 1.0f};
constexpr engine::Color kLeather{0.42f, 0.28f, 0.16f, 1.0f};
constexpr engine::Color kHandle{0.55f, 0.40f, 0.24f, 1.0f};
constexpr engine::Color kBlade{0.72f, 0.74f, 0.78f, 1.0f};
// Steady walking at this "Speed" takes full strides.
constexpr float kFullStrideSpeed = 0.8f;

// The parts that take the style's colours, for its controller.
struct StyledParts {
    // Main and secondary parts share this list; only the material name given in Add tells them
    // apart.
    std::vector<engine::render::MeshRenderer*> all;

    // Renames the part's material in place, so the part must already have one when it gets here.
    void Add(engine::render::MeshRenderer& part, std::string_view material) {
        const auto& shared = part.GetMaterial();
        shared->SetName(std::string(material));
        shared->SetColorProperty(std::string(StyleController::MAIN_COLOR_PROPERTY));
        all.push_back(&part);
    }
};

// The pivot is in the parent's space. Parts added under the joint are offset from it, so turning
// the joint swings them about the pivot.
engine::SceneObject& Joint(LevelBuildContext& context, engine::SceneObject& parent, const char* name,
                           engine::Vector3 pivot) {
    engine::SceneObject& joint = context.CreateChild(name, parent);
    joint.GetTransform().SetLocalPosition(pivot);
    return joint;
}

// The hips sit at y 1.5 and each leg box, 1.5 tall, is centred 0.75 below its hip, so it reaches
// from the hip down to the character's origin.
void BuildLegs(LevelBuildContext& context, engine::SceneObject& character, const StyleData& style,
               StyledParts& styled) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    for (const auto& [name, x] : {std::pair{"LegL", -0.32f}, std::pair{"LegR", 0.32f}}) {
        engine::SceneObject& leg = Joint(context, character, name, {x, 1.5f, 0.0f});
        styled.Add(
            PrimitivePart{"Leg", meshes.Box({0.5f, 1.5f, 0.6f}), style.secondaryColor, {0.0f, -0.75f, 0.0f}}
                .AddTo(leg, context),
            StyleController::SECONDARY_COLOR_MATERIAL);
        // Not added to the styled parts: boots stay leather under every style, as do the belt,
        // strap, skin and axe.
        PrimitivePart{"Boot", meshes.Box({0.55f, 0.3f, 0.75f}), kLeather, {0.0f, -1.4f, 0.08f}}.AddTo(
            leg, context);
    }
}

// The body, the head with its cap, and the bundle on the back (returned, switched off).
engine::SceneObject& BuildTorso(LevelBuildContext& context, engine::SceneObject& character,
                                const WorkerPrefab& prefab, const StyleData& style, StyledParts& styled) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    // The waist joint is at hip height. The shirt, 1.5 tall and centred 0.75 above it, ends at y
    // 3.0, where the head joint sits.
    engine::SceneObject& body = Joint(context, character, "Body", {0.0f, 1.5f, 0.0f});
    styled.Add(
        PrimitivePart{"Shirt", meshes.Box({1.4f, 1.5f, 0.85f}), style.mainColor, {0.0f, 0.75f, 0.0f}}.AddTo(
            body, context),
        StyleController::MAIN_COLOR_MATERIAL);
    PrimitivePart{"Belt", meshes.Box({1.45f, 0.2f, 0.9f}), kLeather, {0.0f, 0.12f, 0.0f}}.AddTo(body,
                                                                                                context);
    // A child of the body, so the bundle leans with the torso. Its front face is at z -0.45 (-0.75
    // plus half of 0.6), just behind the shirt's back at -0.425.
    engine::SceneObject& load = context.CreateChild("Load", body);
    PrimitivePart{"Bundle", meshes.Box({1.0f, 0.9f, 0.6f}), prefab.loadColor, {0.0f, 0.95f, -0.75f}}.AddTo(
        load, context);
    PrimitivePart{"Strap", meshes.Box({1.05f, 0.12f, 0.65f}), kLeather, {0.0f, 1.1f, -0.75f}}.AddTo(load,
                                                                                                    context);
    // A new worker carries nothing; the controller gets this object as its load look and shows it
    // from then on.
    load.SetActive(false);

    // Hangs from the character and not from the body, so turning the body joint leaves the head
    // where it is.
    engine::SceneObject& head = Joint(context, character, "Head", {0.0f, 3.0f, 0.0f});
    PrimitivePart{"Face", meshes.Sphere(0.55f, 12, 8), kSkin, {0.0f, 0.55f, 0.0f}}.AddTo(head, context);
    styled.Add(
        PrimitivePart{"Cap", meshes.Cylinder(0.58f, 0.3f, 10), style.mainColor, {0.0f, 0.95f, 0.0f}}.AddTo(
            head, context),
        StyleController::MAIN_COLOR_MATERIAL);
    return load;
}

void BuildArms(LevelBuildContext& context, engine::SceneObject& character, const StyleData& style,
               StyledParts& styled) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    // At 0.9 from the middle a sleeve 0.4 wide begins at 0.7, exactly the shirt's half width, so
    // the arms touch the torso without cutting into it.
    for (const auto& [name, x] : {std::pair{"ArmL", -0.9f}, std::pair{"ArmR", 0.9f}}) {
        engine::SceneObject& arm = Joint(context, character, name, {x, 2.85f, 0.0f});
        styled.Add(
            PrimitivePart{"Sleeve", meshes.Box({0.4f, 1.3f, 0.4f}), style.mainColor, {0.0f, -0.65f, 0.0f}}
                .AddTo(arm, context),
            StyleController::MAIN_COLOR_MATERIAL);
        PrimitivePart{"Hand", meshes.Sphere(0.24f, 8, 6), kSkin, {0.0f, -1.35f, 0.0f}}.AddTo(arm, context);
        // Compared as text through string_view, since the name is a plain char pointer and
        // comparing pointers would not compare the letters. The left arm ends here, without a
        // tool.
        if (std::string_view(name) != "ArmR")
            continue;
        // The grip is the hand's centre, so the axe follows the arm and can also turn by itself.
        // The handle runs from 0.15 behind the hand to 1.35 ahead of it, with the blade near the
        // front end.
        engine::SceneObject& axe = Joint(context, arm, "Tool", {0.0f, -1.35f, 0.0f});
        PrimitivePart{"Handle", meshes.Box({0.12f, 0.12f, 1.5f}), kHandle, {0.0f, 0.0f, 0.6f}}.AddTo(axe,
                                                                                                     context);
        PrimitivePart{"Blade", meshes.Box({0.1f, 0.55f, 0.4f}), kBlade, {0.0f, 0.15f, 1.25f}}.AddTo(axe,
                                                                                                    context);
    }
}

}  // namespace

// Loads the table anew on each call, so a builder of several workers should call it once and set
// `animation`.
std::shared_ptr<const engine::animation::AnimatorController> WorkerPrefab::Animation() {
    return engine::animation::LoadAnimatorController(
        Resources::ContentDirectory() / "animation" / "worker.json", CharacterMotions());
}

WorkerController& WorkerPrefab::Build(LevelBuildContext& context, engine::SceneObject& parent,
                                      const std::string& name) const {
    // Lives as long as the whole build because `colours` may refer to it when no style is set.
    const StyleData fallback;
    const StyleData& colours = style ? *style : fallback;
    engine::SceneObject& worker = context.CreateChild(name, parent);
    // Built switched off and left so: a storage copies it and switches the copy on once it is set up.
    worker.SetActive(false);
    auto& agent = worker.AddComponent<engine::navigation::NavigationAgent>();
    agent.speed = walkSpeed;
    agent.radius = RADIUS;
    agent.height = HEIGHT;

    engine::SceneObject& character = context.CreateChild("Character", worker);
    auto& animator = character.AddComponent<engine::animation::Animator>(animation ? animation : Animation());
    character.AddComponent<WorkerAnimationEvents>();
    // The default walk speed of 3.5 is a "Speed" of 0.7 (3.5 / 5), a little under full strides; a
    // speed modifier of about 1.15 reaches them.
    character.AddComponent<engine::animation::ProceduralRig>().SetSettings({HEIGHT, 0.15f, kFullStrideSpeed});
    StyledParts styled;
    BuildLegs(context, character, colours, styled);
    engine::SceneObject& load = BuildTorso(context, character, *this, colours, styled);
    BuildArms(context, character, colours, styled);

    auto& controller = worker.AddComponent<WorkerController>();
    controller.maxAmount = maxAmount;
    controller.damage = damage;
    controller.walkSpeed = walkSpeed;
    controller.SetAnimator(&animator);
    controller.SetLoadLook(&load);

    auto& looks = worker.AddComponent<StyleController>();
    // The style itself goes in, not the fallback, so this is null when the prefab has none.
    looks.SetStyleData(style);
    looks.SetMainColorRenderers(styled.all);
    looks.SetSecondaryColorRenderers(styled.all);
    return controller;
}

}  // namespace crownfield
