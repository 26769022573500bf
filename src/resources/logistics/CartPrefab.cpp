/*
 * Builds a transport cart from simple meshes and gives it what it needs to drive and animate. The
 * cart object carries the navigation agent and the controller; the body under it holds the wagon
 * and the driver, which both contain joints named LegL and LegR and so have an animator and a rig
 * apiece. The builders append the parts to be painted to the caller's list as they go. Animation
 * turns the joints, and the meshes hang from them at an offset.
 */
#include "resources/logistics/CartPrefab.h"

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
#include "resources/logistics/CartMotions.h"
#include "resources/logistics/TransportCartController.h"
#include "resources/logistics/WorkerPrefab.h"

namespace crownfield {

namespace {

constexpr engine::Color kPlank{0.58f, 0.40f, 0.22f, 1.0f};
constexpr engine::Color kDarkPlank{0.40f, 0.27f, 0.15f, 1.0f};
constexpr engine::Color kWheel{0.30f, 0.21f, 0.12f, 1.0f};
constexpr engine::Color kRim{0.55f, 0.56f, 0.58f, 1.0f};
constexpr engine::Color kSkin{0.93f, 0.74f, 0.55f, 1.0f};
constexpr float kWheelRadius = 0.7f;

// Prepares a part for the style's main colour: its material gets the name and the colour property
// that StyleController defines, and a pointer to the part joins `styled`, which does not own it.
engine::render::MeshRenderer& Styled(engine::render::MeshRenderer& part,
                                     std::vector<engine::render::MeshRenderer*>& styled) {
    part.GetMaterial()->SetName(std::string(StyleController::MAIN_COLOR_MATERIAL));
    part.GetMaterial()->SetColorProperty(std::string(StyleController::MAIN_COLOR_PROPERTY));
    styled.push_back(&part);
    return part;
}

// An axle across the bed with a wheel at each end; the axle is the joint the cart's table turns.
void BuildAxle(LevelBuildContext& context, engine::SceneObject& wagon, const char* name, float z) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    engine::SceneObject& axle = context.CreateChild(name, wagon);
    // The axle sits one wheel radius up, so the wheels touch the ground at height 0.
    axle.GetTransform().SetLocalPosition({0.0f, kWheelRadius, z});
    for (float x : {-1.15f, 1.15f}) {
        engine::render::MeshRenderer& wheel =
            PrimitivePart{"Wheel", meshes.Cylinder(kWheelRadius, 0.25f, 12), kWheel, {x, 0.0f, 0.0f}}.AddTo(
                axle, context);
        // A quarter turn about z brings the cylinder's y axis into line with the axle, which runs
        // along x.
        wheel.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
        // The bar is 0.28 wide against the wheel's 0.25, so it stands out 0.015 on either face,
        // and its 1.3 length stays inside the 1.4 diameter. It makes the turning of a round wheel
        // visible.
        engine::render::MeshRenderer& spoke =
            PrimitivePart{"Spoke", meshes.Box({0.28f, 0.18f, 1.3f}), kRim, {x, 0.0f, 0.0f}}.AddTo(axle,
                                                                                                  context);
        spoke.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 0.0f));
    }
}

engine::SceneObject& BuildWagon(LevelBuildContext& context, engine::SceneObject& body,
                                std::vector<engine::render::MeshRenderer*>& styled) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    engine::SceneObject& wagon = context.CreateChild("Wagon", body);
    // The bed spans heights 0.975 to 1.225. The boards and crates start at about that top, and the
    // shaft's top meets the underside at 0.975.
    PrimitivePart{"Bed", meshes.Box({2.0f, 0.25f, 3.2f}), kPlank, {0.0f, 1.1f, 0.0f}}.AddTo(wagon, context);
    for (float x : {-1.0f, 1.0f})
        Styled(
            PrimitivePart{"Side", meshes.Box({0.15f, 0.7f, 3.2f}), engine::Color::White(), {x, 1.55f, 0.0f}}
                .AddTo(wagon, context),
            styled);
    PrimitivePart{"Back", meshes.Box({2.0f, 0.7f, 0.15f}), kDarkPlank, {0.0f, 1.55f, -1.55f}}.AddTo(wagon,
                                                                                                    context);
    PrimitivePart{"Crates", meshes.Box({1.2f, 0.6f, 1.2f}), kDarkPlank, {0.0f, 1.55f, -0.7f}}.AddTo(wagon,
                                                                                                    context);
    PrimitivePart{"Shaft", meshes.Box({0.15f, 0.15f, 1.4f}), kDarkPlank, {0.0f, 0.9f, 2.2f}}.AddTo(wagon,
                                                                                                   context);
    // The roll motion finds the axles by these names; under another name an axle would not turn.
    BuildAxle(context, wagon, "LegL", 1.1f);
    BuildAxle(context, wagon, "LegR", -1.1f);
    return wagon;
}

// The driver on the front of the bed: a worker's figure in short, seated by its table.
engine::SceneObject& BuildDriver(LevelBuildContext& context, engine::SceneObject& body,
                                 std::vector<engine::render::MeshRenderer*>& styled) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    engine::SceneObject& driver = context.CreateChild("Driver", body);
    // The driver is built at full size and shrunk as a whole. The top of its head is at 3.0 + 1.1
    // = 4.1, which becomes 4.1 × 0.55 + 1.25 = 3.505 above the ground, about the cart's HEIGHT.
    driver.GetTransform().SetLocalPosition({0.0f, 1.25f, 0.8f});
    driver.GetTransform().SetLocalScale(engine::Vector3::One() * 0.55f);
    // The joint is at the hip, 1.5 up, and the mesh hangs half its length below it, so turning the
    // joint swings the leg from its top.
    for (const auto& [name, x] : {std::pair{"LegL", -0.32f}, std::pair{"LegR", 0.32f}}) {
        engine::SceneObject& leg = context.CreateChild(name, driver);
        leg.GetTransform().SetLocalPosition({x, 1.5f, 0.0f});
        PrimitivePart{"Leg", meshes.Box({0.5f, 1.5f, 0.6f}), kDarkPlank, {0.0f, -0.75f, 0.0f}}.AddTo(leg,
                                                                                                     context);
    }
    // The torso turns at the hips: the shirt's centre lies 0.75 above the joint, so it fills 1.5
    // to 3.0, where the head's joint sits.
    engine::SceneObject& torso = context.CreateChild("Body", driver);
    torso.GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    Styled(
        PrimitivePart{"Shirt", meshes.Box({1.4f, 1.5f, 0.85f}), engine::Color::White(), {0.0f, 0.75f, 0.0f}}
            .AddTo(torso, context),
        styled);
    engine::SceneObject& head = context.CreateChild("Head", driver);
    head.GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    PrimitivePart{"Face", meshes.Sphere(0.55f, 12, 8), kSkin, {0.0f, 0.55f, 0.0f}}.AddTo(head, context);
    for (const auto& [name, x] : {std::pair{"ArmL", -0.9f}, std::pair{"ArmR", 0.9f}}) {
        engine::SceneObject& arm = context.CreateChild(name, driver);
        // The shoulder is at 2.85, and the sleeve hangs from it as the legs do from the hip, down
        // to 1.55.
        arm.GetTransform().SetLocalPosition({x, 2.85f, 0.0f});
        Styled(
            PrimitivePart{
                "Sleeve", meshes.Box({0.4f, 1.3f, 0.4f}), engine::Color::White(), {0.0f, -0.65f, 0.0f}}
                .AddTo(arm, context),
            styled);
    }
    return driver;
}

}  // namespace

// The table is loaded with CartMotions so that the cart's own motion names can be found in it.
std::shared_ptr<const engine::animation::AnimatorController> CartPrefab::Animation() {
    return engine::animation::LoadAnimatorController(
        Resources::ContentDirectory() / "animation" / "cart.json", CartMotions());
}

// `styled` is appended to, not cleared, so one list can gather the parts of several builders. Its
// pointers and the returned controller refer to objects of the level and are good no longer than
// those exist.
TransportCartController& CartPrefab::Build(LevelBuildContext& context, engine::SceneObject& parent,
                                           std::vector<engine::render::MeshRenderer*>& styled) const {
    engine::SceneObject& cart = context.CreateChild("Cart", parent);
    // The agent sits on the cart itself, so its movement carries the body, the wagon and the
    // driver along.
    auto& agent = cart.AddComponent<engine::navigation::NavigationAgent>();
    agent.speed = speed;
    agent.radius = RADIUS;
    agent.height = HEIGHT;
    engine::SceneObject& body = context.CreateChild("Body", cart);
    engine::SceneObject& wagon = BuildWagon(context, body, styled);
    auto& wagonAnimation = wagon.AddComponent<engine::animation::Animator>(Animation());
    wagon.AddComponent<engine::animation::ProceduralRig>().SetSettings({1.0f, 0.15f, 1.0f});
    engine::SceneObject& driver = BuildDriver(context, body, styled);
    auto& driverAnimation = driver.AddComponent<engine::animation::Animator>(WorkerPrefab::Animation());
    driver.AddComponent<engine::animation::ProceduralRig>().SetSettings({WorkerPrefab::HEIGHT, 0.15f, 0.8f});

    // The controller comes last because it is handed the body and both animators made above.
    auto& controller = cart.AddComponent<TransportCartController>();
    controller.SetCharacter(&body);
    controller.SetCartAnimator(&wagonAnimation);
    controller.SetStickmanAnimator(&driverAnimation);
    return controller;
}

}  // namespace crownfield
