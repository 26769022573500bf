/*
 * Tests how transforms turn local values into world values and back, and that cached world values
 * never differ from freshly computed ones. The first tests compare simple poses within a small
 * tolerance. The later ones build a deep hierarchy, read everything so the caches are filled,
 * apply one change, and compare every object exactly with a separate walk down its chain of
 * parents.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {
namespace {

// Allows 1e-4 per component, because the rotations go through trigonometric functions and rarely
// give exact zeros and ones.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Transform, WorldValuesFollowTheParentChain) {
    World world;
    SceneObject& parent = world.CreateObject("parent");
    parent.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    parent.GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    SceneObject& child = world.CreateObject("child", &parent);
    // The child sits 2 ahead of a parent that faces +x, so its world x is 1 + 2 = 3.
    child.GetTransform().SetLocalPosition({0.0f, 0.0f, 2.0f});

    // Turning 90 degrees about y takes +z to +x.
    ExpectNear(child.GetTransform().GetPosition(), {3.0f, 0.0f, 0.0f});
    ExpectNear(child.GetTransform().Forward(), {1.0f, 0.0f, 0.0f});
    ExpectNear(parent.GetTransform().InverseTransformPoint({3.0f, 0.0f, 0.0f}), {0.0f, 0.0f, 2.0f});
    ExpectNear(parent.GetTransform().TransformDirection(Vector3::Forward()), {1.0f, 0.0f, 0.0f});
    ExpectNear(parent.GetTransform().InverseTransformDirection({1.0f, 0.0f, 0.0f}), Vector3::Forward());

    // Setting a world position works out the local one: (1, 5, 0) less the parent's (1, 0, 0) is
    // (0, 5, 0), which the parent's turn about y leaves as it is.
    child.GetTransform().SetPosition({1.0f, 5.0f, 0.0f});
    ExpectNear(child.GetTransform().GetLocalPosition(), {0.0f, 5.0f, 0.0f});
}

TEST(Transform, LookRotationAndEulerRoundTrip) {
    struct Case {
        Vector3 direction;
        Vector3 expectedEuler;
    };
    // The third direction points forward and down and is not of unit length. It gives a pitch of
    // +45, so a positive angle about x looks down.
    for (const Case& c :
         {Case{{1, 0, 0}, {0, 90, 0}}, Case{{0, 0, -1}, {0, 180, 0}}, Case{{0, -1, 1}, {45, 0, 0}}}) {
        Quaternion q = Quaternion::LookRotation(c.direction);
        ExpectNear(q * Vector3::Forward(), c.direction.Normalized());
        ExpectNear(q.EulerAngles(), c.expectedEuler);
        // Closes the circle: the angles alone, in degrees, must lead back to the same direction.
        ExpectNear(Quaternion::Euler(c.expectedEuler) * Vector3::Forward(), c.direction.Normalized());
    }
}

TEST(Transform, LookAtFacesTheTarget) {
    World world;
    SceneObject& object = world.CreateObject("o");
    object.GetTransform().SetPosition({2.0f, 0.0f, 2.0f});
    object.GetTransform().LookAt({2.0f, 0.0f, 10.0f});
    ExpectNear(object.GetTransform().Forward(), Vector3::Forward());
    // The target has the same height and depth and a smaller x, so the object must face straight
    // along -x.
    object.GetTransform().LookAt({-5.0f, 0.0f, 2.0f});
    ExpectNear(object.GetTransform().Forward(), Vector3::Left());
}

// World values worked out from the local values alone, walking from the root down, as the transform
// promises its cached values are.
struct ChainPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Reads local values alone, so it neither relies on cached world values nor refreshes them.
// Inserting at the front while climbing the parents puts the root first.
ChainPose WalkTheChain(const SceneObject& object) {
    std::vector<const Transform*> chain;
    for (const SceneObject* o = &object; o != nullptr; o = o->GetParent())
        chain.insert(chain.begin(), &o->GetTransform());
    // The root has no parent, so its local values already are its world values.
    ChainPose pose{chain.front()->GetLocalPosition(), chain.front()->GetLocalRotation(),
                   chain.front()->GetLocalScale()};
    for (size_t i = 1; i < chain.size(); ++i) {
        // Uses the rotation and scale gathered from the links above, so it must come before the
        // two updates below. For a parent at 10 with scale 2 and no turn, a local 1 gives 10 + 2 *
        // 1 = 12.
        pose.position =
            pose.position + pose.rotation * Vector3::Scale(pose.scale, chain[i]->GetLocalPosition());
        // The parent's rotation stands on the left; quaternion products do not commute.
        pose.rotation = pose.rotation * chain[i]->GetLocalRotation();
        // Scale is multiplied per axis without regard to rotation, the same simplification that
        // the lossy scale stands for.
        pose.scale = Vector3::Scale(pose.scale, chain[i]->GetLocalScale());
    }
    return pose;
}

// Compares with no tolerance. That works only while the walk does the same floating-point
// operations in the same order as the transform; regrouping either formula can change the last
// bits and fail the tests.
void ExpectSameBits(const Vector3& actual, const Vector3& expected, const std::string& where) {
    EXPECT_EQ(actual.x, expected.x) << where;
    EXPECT_EQ(actual.y, expected.y) << where;
    EXPECT_EQ(actual.z, expected.z) << where;
}

// A chain of 16 links under a root, each offset, turned and scaled against its parent, and a side branch
// of two objects under the root. Every world value is read once, so every transform has its world values
// cached before the case changes anything.
class DeepHierarchy {
public:
    DeepHierarchy() {
        root = &Link("root", nullptr, 0);
        SceneObject* parent = root;
        // links[0] hangs under the root and each further link under the one before it, so
        // links[15] is the leaf, 16 steps below the root.
        for (int i = 0; i < 16; ++i) {
            links.push_back(&Link("link" + std::to_string(i), parent, i + 1));
            parent = links.back();
        }
        // Indices 20 and 21 give the side branch poses that no link of the chain has, so a part
        // moved there gets different world values.
        side = &Link("side", root, 20);
        sideChild = &Link("sideChild", side, 21);
        ReadAll();
    }

    // The results are thrown away; the reading itself matters. A value that was never cached would
    // be computed afresh later and hide a missing refresh.
    void ReadAll() const {
        for (SceneObject* object : Everything()) {
            (void)object->GetTransform().GetPosition();
            (void)object->GetTransform().GetRotation();
            (void)object->GetTransform().GetLossyScale();
        }
    }

    // Gives 19 objects: the root, the two of the side branch and the 16 links.
    std::vector<SceneObject*> Everything() const {
        std::vector<SceneObject*> all{root, side, sideChild};
        all.insert(all.end(), links.begin(), links.end());
        return all;
    }

    // Owns the objects that the pointers below refer to. Those pointers are valid while this
    // hierarchy lives and nothing is destroyed.
    World world;
    SceneObject* root = nullptr;
    std::vector<SceneObject*> links;
    SceneObject* side = nullptr;
    SceneObject* sideChild = nullptr;

private:
    // Derives a pose from the index so that each link differs from its neighbours. Index 3 gives
    // position (1.3, 0.25, 0.35), angles (9, 20, 1.5) and scale (1.01, 0.993, 1.02). With none of
    // these neutral, leaving out a link changes the result.
    SceneObject& Link(const std::string& name, SceneObject* parent, int index) {
        SceneObject& object = world.CreateObject(name, parent);
        const float f = static_cast<float>(index);
        object.GetTransform().SetLocalPosition({1.0f + 0.1f * f, 0.25f, 0.5f - 0.05f * f});
        object.GetTransform().SetLocalRotation(Quaternion::Euler(3.0f * f, 17.0f + f, 1.5f));
        object.GetTransform().SetLocalScale({1.01f, 0.99f + 0.001f * f, 1.02f});
        return object;
    }
};

struct CacheCase {
    const char* name;
    // Changes the warm hierarchy; may read some values between its changes.
    std::function<void(DeepHierarchy&)> change;
};

// GoogleTest finds this by its name and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const CacheCase& c, std::ostream* out) {
    *out << c.name;
}

class CachedWorldValues : public ::testing::TestWithParam<CacheCase> {};

// After any change, every object reads exactly the values the walk down its chain gives: a cached value
// that a change should have refreshed shows up as a difference.
TEST_P(CachedWorldValues, ReadExactlyWhatTheChainGivesAfterAChange) {
    DeepHierarchy hierarchy;
    // The constructor has already filled the caches, so the change meets warm values everywhere.
    GetParam().change(hierarchy);
    for (SceneObject* object : hierarchy.Everything()) {
        const ChainPose expected = WalkTheChain(*object);
        const Transform& transform = object->GetTransform();
        ExpectSameBits(transform.GetPosition(), expected.position, object->GetName() + " position");
        ExpectSameBits(transform.GetLossyScale(), expected.scale, object->GetName() + " scale");
        const Quaternion rotation = transform.GetRotation();
        // A quaternion and its negative describe the same turn, but here the signs have to match
        // too.
        EXPECT_EQ(rotation.x, expected.rotation.x) << object->GetName();
        EXPECT_EQ(rotation.y, expected.rotation.y) << object->GetName();
        EXPECT_EQ(rotation.z, expected.rotation.z) << object->GetName();
        EXPECT_EQ(rotation.w, expected.rotation.w) << object->GetName();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CachedWorldValues,
    ::testing::Values(
        CacheCase{"RootMoves",
                  [](DeepHierarchy& h) {
                      // A change at the top has to reach all 19 objects, the side branch included.
                      h.root->GetTransform().SetLocalPosition({5, 1, -2});
                  }},
        CacheCase{"MiddleTurns",
                  [](DeepHierarchy& h) {
                      // Affects links[7] to links[15], while the links above and the side branch
                      // keep their values.
                      h.links[7]->GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
                  }},
        CacheCase{"MiddleTurnsByEulerAngles",
                  [](DeepHierarchy& h) {
                      h.links[2]->GetTransform().SetLocalEulerAngles({10, 20, 30});
                  }},
        CacheCase{"MiddleGrows",
                  [](DeepHierarchy& h) {
                      // Growing a link also moves everything below it, since local offsets are
                      // multiplied by the scale.
                      h.links[5]->GetTransform().SetLocalScale({2, 2, 2});
                  }},
        CacheCase{"MiddlePlacedInTheWorld",
                  [](DeepHierarchy& h) {
                      h.links[9]->GetTransform().SetPosition({-3, 4, 7});
                      // Turns an ancestor after links[9] was placed in the world. The placement
                      // does not hold it there: it is stored as a local value and is carried along
                      // by the turn.
                      h.links[3]->GetTransform().SetRotation(Quaternion::Euler(0, -45, 0));
                  }},
        CacheCase{"LeafMovesAndTurnsItself",
                  [](DeepHierarchy& h) {
                      h.links[15]->GetTransform().Translate({1, 0, 1});
                      h.links[15]->GetTransform().Rotate({0, 30, 0});
                      // Depends on the leaf's world position, which Translate has just changed, so
                      // an outdated value here would lead to a wrong rotation.
                      h.links[15]->GetTransform().LookAt({0, 0, 0});
                  }},
        // A part of the chain read between two changes is fresh above and stale below the part read.
        CacheCase{"ReadsBetweenChanges",
                  [](DeepHierarchy& h) {
                      h.links[7]->GetTransform().SetLocalPosition({0, 3, 0});
                      (void)h.links[10]->GetTransform().GetPosition();
                      // links[10] was made fresh by the read while the links below it are still
                      // stale. Marking must reach links[10] all the same, and must not stop early
                      // because something further down is already stale.
                      h.links[9]->GetTransform().SetLocalPosition({0, 0, 3});
                      (void)h.links[7]->GetTransform().GetPosition();
                      // Now the upper links are fresh and those from links[9] down are stale, and
                      // the change at the root has to cover both.
                      h.root->GetTransform().SetLocalRotation(Quaternion::Euler(0, 60, 0));
                      (void)h.links[12]->GetTransform().GetPosition();
                  }},
        CacheCase{"MovedUnderAnotherParentKeepingTheWorldPose",
                  [](DeepHierarchy& h) { h.links[8]->SetParent(h.sideChild, true); }},
        CacheCase{"MovedUnderAnotherParentKeepingTheLocalPose",
                  [](DeepHierarchy& h) { h.links[8]->SetParent(h.sideChild, false); }},
        CacheCase{"MovedOutToTheTop", [](DeepHierarchy& h) { h.links[8]->SetParent(nullptr, false); }},
        CacheCase{"MovedThenTheNewParentMoves",
                  [](DeepHierarchy& h) {
                      h.links[4]->SetParent(h.side, false);
                      // Fills the caches under the new parent. Without it the values would still
                      // be stale from the move, and a new parent that failed to pass on its
                      // changes would go unnoticed.
                      h.ReadAll();
                      h.side->GetTransform().SetLocalPosition({-8, 0, 8});
                  }},
        CacheCase{"MovedBackAndForth",
                  [](DeepHierarchy& h) {
                      h.links[4]->SetParent(h.sideChild, false);
                      h.ReadAll();
                      // links[3] is the original parent, so the chain is back in its first shape.
                      // The scaling that follows must reach the returned part.
                      h.links[4]->SetParent(h.links[3], false);
                      h.links[3]->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy of a subtree made under a parent starts from the parent's current pose, and the original does
// not move with the copy.
TEST(CachedWorldValues, ACopyFollowsItsNewParentAndLeavesTheOriginalAlone) {
    DeepHierarchy hierarchy;
    // Taken by value before copying, as the reference for the last check.
    const Vector3 originalLeaf = hierarchy.links[15]->GetTransform().GetPosition();
    SceneObject& copy = hierarchy.world.Instantiate(*hierarchy.links[12], hierarchy.sideChild);
    // The path starts below the copy, so link12, the copied root itself, does not appear in it.
    SceneObject* copyLeaf = copy.FindChild("link13/link14/link15");
    ASSERT_NE(copyLeaf, nullptr);
    (void)copyLeaf->GetTransform().GetPosition();
    // The copy's leaf has just been read, so its cached value must be dropped when the parent two
    // levels above the copied chain's lower links moves.
    hierarchy.sideChild->GetTransform().SetLocalPosition({0, 9, 0});
    const ChainPose expected = WalkTheChain(*copyLeaf);
    ExpectSameBits(copyLeaf->GetTransform().GetPosition(), expected.position, "copy's leaf");
    // sideChild is not an ancestor of the original links, so moving it must leave the original
    // leaf exactly where it was.
    ExpectSameBits(hierarchy.links[15]->GetTransform().GetPosition(), originalLeaf, "original leaf");
}

}  // namespace
}  // namespace engine
