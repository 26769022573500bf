/*
 * Checks which colliders PhysicsWorld finds touching a circle and which one a ray meets first.
 * Both work on the x-z plane, so a shape's height does not keep it from being found. The circle
 * tests compare lists of object names, which pins the order of the results as well as their
 * content. An object moved after its volume was added is found at its new place only once a step
 * has run.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/CapsuleVolume.h"

namespace engine::physics::test {
namespace {

class OverlapQueries : public PhysicsScene {
protected:
    // The names keep the order of the query's result and the vectors are compared element by
    // element, so a change of order fails a test even when the same shapes are found.
    std::vector<std::string> NamesAt(const Vector3& centre, float radius,
                                     LayerMask mask = LayerMask::Everything(),
                                     TriggerQuery triggers = TriggerQuery::Include) {
        std::vector<std::string> names;
        for (Collider* collider : physics.OverlapSphere(centre, radius, mask, triggers))
            names.push_back(collider->GetObject().GetName());
        return names;
    }

    // Sizes are chained on after the component has been added, and the tests expect them to count
    // in the next query without a step in between.
    template <class T>
    T& Add(const std::string& name, const Vector3& position, const char* layer) {
        SceneObject& object = Spawn(name, position);
        object.SetLayer(Layer(layer));
        return object.AddComponent<T>();
    }
};

TEST_F(OverlapQueries, FindsTheShapesTouchingTheCircleOnTheMaskedLayers) {
    Add<SphereVolume>("NearOre", {1.0f, 0, 0}, "Ore").SetRadius(0.2f);        // reaches to 0.8
    Add<SphereVolume>("FarOre", {1.5f, 0, 0}, "Ore").SetRadius(0.2f);         // from 1.3
    Add<BoxVolume>("Crate", {0, 0, 1.6f}, "Default").SetSize({1, 1, 1});      // face at z = 1.1
    Add<BlockerVolume>("Wall", {-2.0f, 0, 0}, "Blocker").SetSize({1, 1, 4});  // face at x = -1.5
    SphereVolume& hero = Add<SphereVolume>("Hero", {0, 5.0f, 0}, "Player");   // height is ignored
    hero.SetTrigger(false);

    // A radius of 1.2 reaches NearOre at 0.8 and the crate at 1.1, but neither FarOre at 1.3 nor
    // the wall at 1.5. The hero stands right above the centre.
    EXPECT_EQ(NamesAt({0, 0, 0}, 1.2f), (std::vector<std::string>{"NearOre", "Crate", "Hero"}));
    EXPECT_EQ(NamesAt({0, 0, 0}, 1.2f, Mask({"Ore"})), (std::vector<std::string>{"NearOre"}));
    EXPECT_EQ(NamesAt({0, 0, 0}, 1.6f, Mask({"Ore", "Blocker"})),
              (std::vector<std::string>{"NearOre", "FarOre", "Wall"}));
    // Of the shapes in reach only the hero was made solid; the sphere and box volumes start as
    // triggers and drop out here.
    EXPECT_EQ(NamesAt({0, 0, 0}, 1.2f, LayerMask::Everything(), TriggerQuery::Ignore),
              (std::vector<std::string>{"Hero"}));
    EXPECT_TRUE(NamesAt({0, 0, 0}, 1.2f, LayerMask::Nothing()).empty());
}

TEST_F(OverlapQueries, DisabledAndDestroyedVolumesAreNotFound) {
    SphereVolume& a = Add<SphereVolume>("A", {0, 0, 0}, "Ore");
    SphereVolume& b = Add<SphereVolume>("B", {0.1f, 0, 0}, "Ore");
    Add<SphereVolume>("C", {0.2f, 0, 0}, "Ore");
    a.SetEnabled(false);
    // No step follows, so the query has to leave out a destroyed object's volume at once.
    GetWorld().Destroy(b.GetObject());
    EXPECT_EQ(NamesAt({0, 0, 0}, 1.0f), (std::vector<std::string>{"C"}));
    // Switching A on makes it join anew, so it now comes after C although it was created first.
    a.SetEnabled(true);
    EXPECT_EQ(NamesAt({0, 0, 0}, 1.0f), (std::vector<std::string>{"C", "A"})) << "in the order they joined";
}

// `build` sets up an object at the origin, `probe` is the centre of a small query circle, and
// `hit` tells whether that circle should find a shape.
struct ShapeCase {
    const char* name;
    std::function<void(SceneObject&)> build;
    Vector3 probe;
    bool hit;
};

void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

class OverlapShapes : public OverlapQueries, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(OverlapShapes, ShapesLieOnThePlaneTurnedAndScaledWithTheirObject) {
    SceneObject& object = Spawn("Shape", {0, 0, 0});
    GetParam().build(object);
    // The builders turn, scale and move objects, so the shapes are brought in line with them
    // before the probe.
    physics.SyncTransforms();
    // The probe's radius of 0.05 is small enough for the answer to stand for the point itself.
    const bool found = !NamesAt(GetParam().probe, 0.05f).empty();
    EXPECT_EQ(found, GetParam().hit);
}

// Reaches 2 along x and 0.25 along z from its centre, so x = 1.9 is inside and z = 1.0 well
// outside.
void LongBox(SceneObject& o) {
    o.AddComponent<BoxVolume>().SetSize({4.0f, 1.0f, 0.5f});
}
void TurnedLongBox(SceneObject& o) {
    // A quarter turn lays the long side along z: z = 1.9 is now inside and x = 1.9 outside.
    o.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    LongBox(o);
}
// The height includes the caps. A height of 4 reaches 2 from the centre, the last 0.5 of it
// rounded, so the straight part runs 1.5 each way. Upright, only a circle of radius 0.5 is left on
// the plane.
void Capsule(SceneObject& o, CapsuleVolume::Axis axis) {
    auto& capsule = o.AddComponent<CapsuleVolume>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(4.0f);
    capsule.SetAxis(axis);
}

// CapsuleCapIsRound probes a corner that a box of the same size would fill. The cap's centre is at
// z = 1.5, so the probe is 0.45 and 0.4 away from it, about 0.60 in all, beyond the 0.55 of cap
// and probe radius together.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapShapes,
    ::testing::Values(ShapeCase{"BoxAlongX", LongBox, {1.9f, 0, 0}, true},
                      ShapeCase{"BoxIsThinAlongZ", LongBox, {0, 0, 1.0f}, false},
                      ShapeCase{"TurnedBoxLiesAlongZ", TurnedLongBox, {0, 0, 1.9f}, true},
                      ShapeCase{"TurnedBoxLeavesX", TurnedLongBox, {1.9f, 0, 0}, false},
                      ShapeCase{"ScaledBox",
                                [](SceneObject& o) {
                                    // Doubling x takes the reach from 2 to 4, so the probe at 3.8
                                    // hits only if the scale counts.
                                    o.GetTransform().SetLocalScale({2, 1, 1});
                                    LongBox(o);
                                },
                                {3.8f, 0, 0},
                                true},
                      ShapeCase{"OffsetCentre",
                                [](SceneObject& o) {
                                    // The probe at 3.4 needs the radius a sphere volume starts
                                    // with to be at least 0.35.
                                    o.AddComponent<SphereVolume>().SetCenter({0, 0, 3.0f});
                                },
                                {0, 0, 3.4f},
                                true},
                      ShapeCase{"OffsetCentreTurns",
                                [](SceneObject& o) {
                                    // Half a turn carries the centre from z = 3 to z = -3.
                                    o.GetTransform().SetRotation(Quaternion::Euler(0, 180, 0));
                                    o.AddComponent<SphereVolume>().SetCenter({0, 0, 3.0f});
                                },
                                {0, 0, -3.4f},
                                true},
                      ShapeCase{"UprightCapsuleIsACircle",
                                [](SceneObject& o) { Capsule(o, CapsuleVolume::Axis::Y); },
                                {0, 0, 0.9f},
                                false},
                      ShapeCase{"CapsuleAlongZReachesItsCap",
                                [](SceneObject& o) { Capsule(o, CapsuleVolume::Axis::Z); },
                                {0, 0, 1.9f},
                                true},
                      ShapeCase{"CapsuleCapIsRound",
                                [](SceneObject& o) { Capsule(o, CapsuleVolume::Axis::Z); },
                                {0.45f, 0, 1.9f},
                                false},
                      ShapeCase{"CapsuleSideIsStraight",
                                [](SceneObject& o) { Capsule(o, CapsuleVolume::Axis::X); },
                                {1.0f, 0, 0.5f},
                                true},
                      ShapeCase{"ChildFollowsItsParent",
                                [](SceneObject& o) {
                                    o.GetTransform().SetPosition({10, 0, 0});
                                    SceneObject& child = o.GetWorld().CreateObject("Child", &o);
                                    // The sphere's centre comes to (10, 0, 2), 0.4 from the probe;
                                    // without the parent's position it would be 10 units off.
                                    child.GetTransform().SetLocalPosition({0, 0, 2});
                                    child.AddComponent<SphereVolume>();
                                },
                                {10, 0, 2.4f},
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverlapQueries, AnOffsetCentreIsWhereTheObjectsTransformPutsIt) {
    // Half a turn ends at the same place whichever way it goes, so the 180 degree case cannot show
    // the direction of turning. These angles can.
    for (float turn : {30.0f, 90.0f, -135.0f}) {
        SceneObject& object = Spawn("Turned", {1, 0, -2});
        object.GetTransform().SetRotation(Quaternion::Euler(0, turn, 0));
        const Vector3 center{0.5f, 0, 3.0f};
        object.AddComponent<SphereVolume>().SetCenter(center);
        const Vector3 expected = object.GetTransform().TransformPoint(center);
        // The point opposite the centre, where a quarter turn the wrong way would put the shape.
        const Vector3 mirrored = object.GetTransform().TransformPoint({-center.x, 0, -center.z});
        EXPECT_EQ(NamesAt({expected.x, 0, expected.z}, 0.1f), (std::vector<std::string>{"Turned"})) << turn;
        EXPECT_TRUE(NamesAt({mirrored.x, 0, mirrored.z}, 0.1f).empty()) << turn;
        // Every round uses the same name, so a shape left over from one angle could answer for the
        // next.
        GetWorld().Destroy(object);
    }
}

TEST_F(OverlapQueries, QueriesSeeWhereTheLastStepLeftTheShapes) {
    SphereVolume& coin = Add<SphereVolume>("Coin", {0, 0, 0}, "Ore");
    coin.GetTransform().SetPosition({5, 0, 0});
    // Moving the object alone does not move its shape: the coin is still found at its old place
    // until the step below.
    EXPECT_EQ(NamesAt({0, 0, 0}, 0.1f), (std::vector<std::string>{"Coin"}));
    physics.Step(FixedStep());
    EXPECT_TRUE(NamesAt({0, 0, 0}, 0.1f).empty());
    EXPECT_EQ(NamesAt({5, 0, 0}, 0.1f), (std::vector<std::string>{"Coin"}));
}

TEST_F(OverlapQueries, RaycastHitsTheNearestShapeOnTheMask) {
    Add<BlockerVolume>("Wall", {5, 0, 0}, "Blocker").SetSize({1, 1, 4});  // face at x = 4.5
    Add<SphereVolume>("Coin", {2, 0, 0}, "Ore").SetRadius(0.5f);          // front at x = 1.5
    // Lies on the ray's line but behind its start, so it must not be hit.
    Add<SphereVolume>("Behind", {-3, 0, 0}, "Ore");

    std::optional<RaycastHit> hit = physics.Raycast({0, 1, 0}, {1, 0, 0}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetObject().GetName(), "Coin");
    EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 1.5f, 1e-3f);
    // Heights play no part in the hit, so the point keeps the ray's own height of 1.
    EXPECT_FLOAT_EQ(hit->point.y, 1.0f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);

    hit = physics.Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, Mask({"Blocker"}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetObject().GetName(), "Wall");
    EXPECT_NEAR(hit->distance, 4.5f, 0.02f);

    // The coin is nearer but a trigger, so leaving triggers out gives the wall behind it.
    hit = physics.Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, LayerMask::Everything(), TriggerQuery::Ignore);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetObject().GetName(), "Wall");

    // The coin's front is 1.5 away, past the end of a ray of length 1.
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 1.0f).has_value()) << "too short";
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 1, 0}, 10.0f).has_value()) << "no direction on the plane";
}

}  // namespace
}  // namespace engine::physics::test
