/*
 * Checks the tweens that act directly on a Transform: moves, scales, rotations, punches and
 * shakes. Each test starts tweens on the crate through free functions, drives time with Frame or
 * PlaySeconds, then reads the transform or the returned handles. Two parameterised suites share
 * the crate: one holds calls that end on a new value, the other holds calls that must return to
 * where they began. The remaining tests cover tweens that share a transform, killing by target,
 * and tweens whose object is destroyed.
 */
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TweenTestFixture.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Compares each component on its own, so a failure names the axis. The tolerance absorbs rounding
// from many small frames and from converting between world and local space.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A quaternion and its negation describe the same rotation, so the absolute dot product is
// compared: it is 1 for unit quaternions that match up to sign.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, 1e-5f);
}

// A crate placed under a parent that sits at x = 10, so local and world positions differ.
class TransformTweensTest : public TweenTestFixture {
protected:
    void SetUp() override {
        TweenTestFixture::SetUp();
        // With the crate at local x = 1, its world position becomes (11, 2, 3). A world move that
        // wrote local values by mistake would end 10 units off in x.
        parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        crate.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        // All three components differ, so a single-axis tween that touched or swapped another axis
        // would show up in the expected vectors.
        crate.GetTransform().SetLocalScale({1.0f, 2.0f, 3.0f});
        // Starting away from identity means that a rotation tween has to read the current
        // rotation, and that a come-back test cannot pass by resetting to identity.
        crate.GetTransform().SetLocalRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    }

    // Plays at least the given time in steps of 0.05 s. The first, zero-length frame lets new
    // tweens apply their start value, which consumes no time. The loop ends only once the summed
    // steps reach the target, so 0.5 s takes ten steps, or one more if float rounding leaves the
    // sum just short.
    void PlaySeconds(float seconds) {
        Frame(0.0f);
        for (float played = 0.0f; played < seconds; played += 0.05f)
            Frame(0.05f);
    }

    // Members initialise in declaration order and the references below are taken from this world,
    // so it must stay first, with parent ahead of crate and crate ahead of transform.
    World world;
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& crate = world.CreateObject("crate", &parent);
    Transform& transform = crate.GetTransform();
};

// One row of the end-value suite: start launches a tween lasting 0.5 s, and check inspects the
// transform once that time has been played.
struct ShortcutCase {
    std::string name;
    std::function<TweenHandle(Transform&)> start;
    std::function<void(const Transform&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it has to live in the same namespace as
// the case type. Failures then show the name instead of raw bytes.
void PrintTo(const ShortcutCase& c, std::ostream* out) {
    *out << c.name;
}

class TransformShortcutTest : public TransformTweensTest,
                              public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(TransformShortcutTest, ReachesItsEndValue) {
    TweenHandle tween = GetParam().start(transform);
    PlaySeconds(0.5f);
    // The tween must have ended by itself, not merely have come close to its end value.
    EXPECT_FALSE(tween.IsActive());
    GetParam().check(transform);
}

// The last argument turns each case name into the test's suffix, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shortcuts, TransformShortcutTest,
    ::testing::Values(
        ShortcutCase{"MoveLocal",
                     [](Transform& t) {
                         return MoveLocal(t, {4.0f, 5.0f, 6.0f}, 0.5f);
                     },
                     [](const Transform& t) {
                         ExpectNear(t.GetLocalPosition(), {4.0f, 5.0f, 6.0f});
                     }},
        ShortcutCase{"MoveLocalX", [](Transform& t) { return MoveLocalX(t, 7.0f, 0.5f); },
                     [](const Transform& t) {
                         // Only x changes; y and z keep the 2 and 3 from SetUp.
                         ExpectNear(t.GetLocalPosition(), {7.0f, 2.0f, 3.0f});
                     }},
        ShortcutCase{"MoveLocalY", [](Transform& t) { return MoveLocalY(t, 7.0f, 0.5f); },
                     [](const Transform& t) {
                         ExpectNear(t.GetLocalPosition(), {1.0f, 7.0f, 3.0f});
                     }},
        ShortcutCase{"MoveLocalZ", [](Transform& t) { return MoveLocalZ(t, 7.0f, 0.5f); },
                     [](const Transform& t) {
                         ExpectNear(t.GetLocalPosition(), {1.0f, 2.0f, 7.0f});
                     }},
        ShortcutCase{"Move",
                     [](Transform& t) {
                         return Move(t, {4.0f, 5.0f, 6.0f}, 0.5f);
                     },
                     [](const Transform& t) {
                         // Reads the world position: reaching (4, 5, 6) under a parent at x = 10
                         // needs a local x of -6.
                         ExpectNear(t.GetPosition(), {4.0f, 5.0f, 6.0f});
                     }},
        ShortcutCase{"MoveX", [](Transform& t) { return MoveX(t, 0.0f, 0.5f); },
                     [](const Transform& t) {
                         // World x = 0 corresponds to local x = -10, while y and z stay as they
                         // were.
                         ExpectNear(t.GetPosition(), {0.0f, 2.0f, 3.0f});
                     }},
        ShortcutCase{"MoveY", [](Transform& t) { return MoveY(t, 0.0f, 0.5f); },
                     [](const Transform& t) {
                         // The untouched world x is 11, the parent's 10 plus the local 1.
                         ExpectNear(t.GetPosition(), {11.0f, 0.0f, 3.0f});
                     }},
        ShortcutCase{"MoveZ", [](Transform& t) { return MoveZ(t, 0.0f, 0.5f); },
                     [](const Transform& t) {
                         ExpectNear(t.GetPosition(), {11.0f, 2.0f, 0.0f});
                     }},
        ShortcutCase{"ScaleVector",
                     [](Transform& t) {
                         // The Vector3 argument picks the per-axis overload; the next case passes
                         // a single float, which applies to all three axes.
                         return Scale(t, Vector3{2.0f, 2.0f, 2.0f}, 0.5f);
                     },
                     [](const Transform& t) {
                         ExpectNear(t.GetLocalScale(), {2.0f, 2.0f, 2.0f});
                     }},
        ShortcutCase{"ScaleUniform", [](Transform& t) { return Scale(t, 0.0f, 0.5f); },
                     [](const Transform& t) { ExpectNear(t.GetLocalScale(), Vector3::Zero()); }},
        ShortcutCase{"ScaleX", [](Transform& t) { return ScaleX(t, 5.0f, 0.5f); },
                     [](const Transform& t) {
                         ExpectNear(t.GetLocalScale(), {5.0f, 2.0f, 3.0f});
                     }},
        ShortcutCase{"ScaleY", [](Transform& t) { return ScaleY(t, 5.0f, 0.5f); },
                     [](const Transform& t) {
                         ExpectNear(t.GetLocalScale(), {1.0f, 5.0f, 3.0f});
                     }},
        ShortcutCase{"ScaleZ", [](Transform& t) { return ScaleZ(t, 5.0f, 0.5f); },
                     [](const Transform& t) {
                         ExpectNear(t.GetLocalScale(), {1.0f, 2.0f, 5.0f});
                     }},
        ShortcutCase{"RotateLocal",
                     [](Transform& t) { return RotateLocal(t, Quaternion::Euler(90.0f, 0.0f, 0.0f), 0.5f); },
                     [](const Transform& t) {
                         // The end is absolute: the 30 degrees about y from SetUp must be gone,
                         // not combined with the new rotation.
                         ExpectSameRotation(t.GetLocalRotation(), Quaternion::Euler(90.0f, 0.0f, 0.0f));
                     }}),
    [](const ::testing::TestParamInfo<ShortcutCase>& info) { return info.param.name; });

// Needs no check function, since every row is held to the same rule: the transform moves and then
// returns to its starting state.
struct ComeBackCase {
    std::string name;
    std::function<TweenHandle(Transform&)> start;
};

void PrintTo(const ComeBackCase& c, std::ostream* out) {
    *out << c.name;
}

class TransformComeBackTest : public TransformTweensTest,
                              public ::testing::WithParamInterface<ComeBackCase> {};

TEST_P(TransformComeBackTest, MovesTheTransformAndLeavesItAsItWas) {
    const Vector3 position = transform.GetLocalPosition();
    const Vector3 scale = transform.GetLocalScale();
    const Quaternion rotation = transform.GetLocalRotation();
    // The end state equals the start state, so a tween that did nothing would pass the final
    // comparisons. This flag records movement while the tween plays.
    bool moved = false;
    GetParam().start(transform).OnUpdate([&] {
        // One condition serves position, scale and rotation cases alike. The dot product is the
        // cosine of half the angle between the rotations, so 0.9999 ignores differences below
        // about 1.6 degrees.
        moved = moved || !(transform.GetLocalPosition() == position) ||
                !(transform.GetLocalScale() == scale) ||
                Quaternion::Dot(transform.GetLocalRotation(), rotation) < 0.9999f;
    });
    PlaySeconds(0.5f);
    EXPECT_TRUE(moved);
    ExpectNear(transform.GetLocalPosition(), position);
    ExpectNear(transform.GetLocalScale(), scale);
    ExpectSameRotation(transform.GetLocalRotation(), rotation);
}

// The punch calls take their vector before the duration, while the shake calls take the 0.5 s
// duration first.
INSTANTIATE_TEST_SUITE_P(
    PunchesAndShakes, TransformComeBackTest,
    ::testing::Values(ComeBackCase{"PunchPosition",
                                   [](Transform& t) {
                                       return PunchPosition(t, {0.0f, 1.0f, 0.0f}, 0.5f);
                                   }},
                      ComeBackCase{"PunchScale",
                                   [](Transform& t) {
                                       return PunchScale(t, {0.3f, 0.3f, 0.3f}, 0.5f, 6, 0.5f);
                                   }},
                      ComeBackCase{"PunchRotation",
                                   [](Transform& t) {
                                       return PunchRotation(t, {0.0f, 0.0f, 20.0f}, 0.5f);
                                   }},
                      ComeBackCase{"ShakePosition",
                                   [](Transform& t) {
                                       return ShakePosition(t, 0.5f, {1.0f, 0.0f, 1.0f});
                                   }},
                      ComeBackCase{"ShakeScale",
                                   [](Transform& t) {
                                       return ShakeScale(t, 0.5f, {0.2f, 0.2f, 0.2f}, 5);
                                   }},
                      ComeBackCase{"ShakeRotation",
                                   [](Transform& t) {
                                       return ShakeRotation(t, 0.5f, {0.0f, 15.0f, 0.0f}, 10, 45.0f, false);
                                   }}),
    [](const ::testing::TestParamInfo<ComeBackCase>& info) { return info.param.name; });

// Both tweens write to the same local position, so each must change only its own component. If the
// z tween wrote back a whole vector captured at its start, x would return to 1.
TEST_F(TransformTweensTest, TweensOfDifferentAxesPlayTogether) {
    MoveLocalX(transform, 5.0f, 0.5f);
    MoveLocalZ(transform, -5.0f, 0.5f);
    PlaySeconds(0.5f);
    ExpectNear(transform.GetLocalPosition(), {5.0f, 2.0f, -5.0f});
}

TEST_F(TransformTweensTest, KillingByTheTransformStopsAllOfItsTweens) {
    SceneObject& other = world.CreateObject("other");
    TweenHandle move = MoveLocal(transform, {9.0f, 9.0f, 9.0f}, 1.0f);
    TweenHandle scale = Scale(transform, 3.0f, 1.0f);
    TweenHandle untouched = Scale(other.GetTransform(), 3.0f, 1.0f);
    Frame(0.0f);
    // The address of the transform serves as the target key, although the test never calls
    // SetTarget. The result counts the tweens ended, so the one on the other object is left out.
    EXPECT_EQ(tweens.Kill(&transform), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(untouched.IsActive());
}

// The transform's memory is gone after the flush: a tween still writing to it would be caught by the
// address sanitizer.
TEST_F(TransformTweensTest, TweensDieWithTheirObject) {
    TweenHandle move = MoveLocal(transform, {9.0f, 9.0f, 9.0f}, 1.0f);
    TweenHandle shake = ShakeRotation(transform, 1.0f, {0.0f, 30.0f, 0.0f});
    Frame(0.0f);
    Frame(0.25f);
    // Destroying the object ends its tweens at once, before the flush frees any memory, so there
    // is no moment when a live tween points at a freed transform.
    world.Destroy(crate);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(shake.IsActive());
    world.FlushDestroyed();
    // Completing would normally write the end value; on a dead tween it must do nothing, because
    // the transform no longer exists.
    move.Complete();
    Frame(0.25f);
    // Together with the earlier frames this exceeds the 1 s duration, so a surviving tween would
    // have been stepped right up to its final write.
    Frame(1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
