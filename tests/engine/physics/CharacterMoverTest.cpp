/*
 * Drives a CharacterMover through Move calls in small scenes and checks where it ends, whether the
 * call reported a block, and what Velocity reads afterwards. The hero has a radius of 0.5, so a
 * mover stopped by a flat face ends 0.5 short of it. Most tests call Move directly without
 * stepping the engine; the velocity tests step it, because their numbers rest on a frame's time or
 * on moves made inside FixedUpdate.
 */
#include "PhysicsTestScene.h"

#include <cmath>
#include <string>

#include "engine/physics/CharacterMover.h"

namespace engine::physics::test {
namespace {

constexpr float kRadius = 0.5f;

class CharacterMoves : public PhysicsScene {
protected:
    CharacterMover& Hero(const Vector3& position) {
        SceneObject& hero = Spawn("Hero", position);
        hero.SetLayer(Layer("Player"));
        auto& mover = hero.AddComponent<CharacterMover>();
        mover.SetRadius(kRadius);
        return mover;
    }

    // A wall whose face looking at the origin is at x = `face`, running along z.
    Collider& WallAt(float face, float thickness = 1.0f, bool asSolidVolume = false) {
        // The centre lies half a thickness beyond the face: a face at 2 with thickness 1 puts it
        // at 2.5.
        SceneObject& wall = Spawn("Wall", {face + thickness * 0.5f, 0, 0});
        wall.SetLayer(Layer("Blocker"));
        const Vector3 size{thickness, 1.0f, 40.0f};
        if (asSolidVolume) {
            auto& volume = wall.AddComponent<BoxVolume>();
            volume.SetSize(size);
            // A box volume starts as a trigger, and triggers let the mover through, so it has to
            // be made solid to act as a wall.
            volume.SetTrigger(false);
            return volume;
        }
        auto& blocker = wall.AddComponent<BlockerVolume>();
        blocker.SetSize(size);
        return blocker;
    }

    static Vector3 PositionOf(const CharacterMover& mover) { return mover.GetTransform().GetPosition(); }
};

// One row of the sliding test: `delta` is passed to Move `calls` times. Each row asks for more x
// than the 1.5 units free before the wall, so contact is certain.
struct SlideCase {
    const char* name;
    bool solidVolume;  // else a blocker
    Vector3 delta;
    int calls;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SlideCase.
void PrintTo(const SlideCase& c, std::ostream* out) {
    *out << c.name;
}

class SlidingAlongAWall : public CharacterMoves, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlidingAlongAWall, AMoveIntoTheWallKeepsItsPartAlongTheWall) {
    const SlideCase& c = GetParam();
    WallAt(2.0f, 1.0f, c.solidVolume);
    CharacterMover& mover = Hero({0, 0, 0});
    bool blocked = false;
    // Move stands left of the ||, so it runs even once `blocked` is true. The other order would
    // skip the remaining moves and leave z short.
    for (int i = 0; i < c.calls; ++i)
        blocked = mover.Move(c.delta) || blocked;

    const Vector3 end = PositionOf(mover);
    EXPECT_TRUE(blocked);
    EXPECT_NEAR(end.x, 2.0f - kRadius, 1e-3f) << "stops with its edge at the wall";
    // Forty moves of 0.1 must add up to 4.0, so the calls after contact may lose nothing along the
    // wall.
    EXPECT_NEAR(end.z, c.delta.z * static_cast<float>(c.calls), 1e-4f)
        << "keeps the whole move along the wall";
    EXPECT_FLOAT_EQ(end.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlidingAlongAWall,
                         ::testing::Values(SlideCase{"OneLongMoveIntoABlocker", false, {3, 0, 3}, 1},
                                           SlideCase{
                                               "ManyFrameMovesIntoABlocker", false, {0.1f, 0, 0.1f}, 40},
                                           SlideCase{"SteepAngleIntoASolidVolume", true, {2.5f, 0, -0.5f}, 1},
                                           SlideCase{"BackwardsAlongTheWall", false, {0.3f, 0, -0.2f}, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterMoves, AThinWallHoldsAgainstAFastMove) {
    // The wall spans only x = 2 to 2.05 while one move covers 20 units. Testing the end position
    // alone would miss it; the path has to be tested.
    WallAt(2.0f, 0.05f);
    CharacterMover& mover = Hero({0, 0, 0});
    EXPECT_TRUE(mover.Move({20, 0, 0}));
    EXPECT_NEAR(PositionOf(mover).x, 1.5f, 1e-3f);
}

TEST_F(CharacterMoves, ACornerStopsTheMove) {
    WallAt(2.0f);
    // This wall keeps the layer a new object starts with, unlike those of WallAt, so the mover's
    // default mask has to take in that layer too.
    SceneObject& other = Spawn("OtherWall", {0, 0, 3.5f});
    other.AddComponent<BlockerVolume>().SetSize({40, 1, 1});  // face at z = 3
    CharacterMover& mover = Hero({0, 0, 0});
    // Asks for 6 units on both axes where 1.5 and 2.5 are free. The x wall is met first, the mover
    // slides along z to the second face, and the remaining calls must leave it resting against
    // both.
    for (int i = 0; i < 30; ++i)
        mover.Move({0.2f, 0, 0.2f});
    EXPECT_NEAR(PositionOf(mover).x, 1.5f, 1e-3f);
    EXPECT_NEAR(PositionOf(mover).z, 2.5f, 1e-3f);
}

TEST_F(CharacterMoves, RoundBlockersDeflectTheMoverAroundThem) {
    // The centre is 0.2 off the walking line, so contact pushes the mover towards negative z. A
    // hit dead on the centre would leave no sideways part to slide with.
    SceneObject& post = Spawn("Post", {2, 0, 0.2f});
    auto& blocker = post.AddComponent<BlockerVolume>();
    blocker.SetShape(BlockerVolume::Shape::Circle);
    blocker.SetRadius(0.5f);
    CharacterMover& mover = Hero({0, 0, 0});
    for (int i = 0; i < 80; ++i)
        mover.Move({0.1f, 0, 0});
    const Vector3 end = PositionOf(mover);
    EXPECT_GT(end.x, 4.0f) << "slid round the post";
    EXPECT_LT(end.z, -0.3f) << "to the side away from its centre";
    // The two radii add up to 1, so any smaller distance would mean that the circles overlap.
    EXPECT_GE(Vector3::Distance(end, {2, 0, 0.2f}), 1.0f - 1e-3f);
}

TEST_F(CharacterMoves, OnlySolidCollidersOnTheMaskBlockAndNeverTheMoversOwn) {
    CharacterMover& mover = Hero({0, 0, 0});
    mover.GetObject().SetLayer(Layer("Blocker"));  // its own shapes are on the mask too
    auto& own = mover.GetObject().AddComponent<BoxVolume>();
    own.SetSize({4, 1, 4});
    own.SetTrigger(false);
    // Being a child makes this collider the mover's own. It spans x = -1 to 2 and so overlaps the
    // hero from the start; on an unrelated object it would block.
    SceneObject& child = Spawn("Shield", {0.5f, 0, 0}, &mover.GetObject());
    child.SetLayer(Layer("Blocker"));
    child.AddComponent<BlockerVolume>().SetSize({3, 1, 3});
    Sphere("Zone", {0.5f, 0, 0}, 1.0f).GetObject().SetLayer(Layer("Blocker"));  // a trigger
    SceneObject& fence = Spawn("Fence", {3.5f, 0, 0});
    fence.SetLayer(Layer("Water"));
    fence.AddComponent<BlockerVolume>();
    // The fence is left out by its layer alone, while the own shapes and the zone are on the mask
    // and must be passed over for other reasons.
    mover.SetCollisionMask(Mask({"Blocker"}));
    WallAt(5.0f);

    EXPECT_FALSE(mover.Move({0.1f, 0, 0}));
    EXPECT_NEAR(PositionOf(mover).x, 0.1f, 1e-6f) << "its own shapes and the trigger let it through";
    EXPECT_TRUE(mover.Move({10, 0, 0}));
    EXPECT_NEAR(PositionOf(mover).x, 4.5f, 1e-3f) << "past the fence off the mask, up to the wall";
}

TEST_F(CharacterMoves, VelocityIsTheLastMoveOverTheFramesRealTime) {
    WallAt(2.0f);
    // The edge starts exactly on the wall, so the first move loses its whole x part.
    CharacterMover& mover = Hero({1.5f, 0, 0});
    Time::SetGameTimeScale(3.0f);  // the hero's speed already holds the game speed
    engine.Step(0.025f);
    EXPECT_EQ(mover.Velocity(), Vector3::Zero());

    mover.Move({0.1f, 0, 0.1f});
    EXPECT_NEAR(mover.Velocity().x, 0.0f, 1e-3f) << "the wall took the x part";
    // 0.1 units over 0.025 seconds is 4. Time scaled by 3 would give about 1.33.
    EXPECT_NEAR(mover.Velocity().z, 4.0f, 1e-3f);
    // A second move in the same frame replaces the first instead of adding to it: -0.05 over 0.025
    // is -2, 0.02 over 0.025 is 0.8, and the 4 along z is gone.
    mover.Move({-0.05f, 0.02f, 0});
    EXPECT_NEAR(mover.Velocity().x, -2.0f, 1e-3f);
    EXPECT_NEAR(mover.Velocity().y, 0.8f, 1e-3f);
    EXPECT_NEAR(mover.Velocity().z, 0.0f, 1e-4f);
}

// Moves its mover at a constant velocity from the fixed physics step, as the hero's movement does.
class SteadyWalker : public Component {
public:
    SteadyWalker(CharacterMover* mover, const Vector3& velocity) : mover_(mover), velocity_(velocity) {}
    void FixedUpdate() override {
        mover_->Move(velocity_ * Time::FixedDeltaTime());
        // The count lets the test tell which frames ran no fixed step.
        ++steps_;
    }
    int Steps() const { return steps_; }

private:
    CharacterMover* mover_;
    Vector3 velocity_;
    int steps_ = 0;
};

class VelocityUnderFrameRate : public CharacterMoves, public ::testing::WithParamInterface<int> {};

TEST_P(VelocityUnderFrameRate, AFixedStepWalkReadsItsSpeedEveryFrame) {
    const Vector3 walk{1.5f, 0.0f, -2.0f};  // 2.5 units a second
    CharacterMover& mover = Hero({0, 0, 0});
    auto& walker = mover.GetObject().AddComponent<SteadyWalker>(&mover, walk);
    const float frame = 1.0f / static_cast<float>(GetParam());
    int stepsBefore = 0;
    bool sawFrameWithoutStep = false;
    for (int i = 0; i < GetParam() * 2; ++i) {
        engine.Step(frame);
        // This also keeps the zero that `stepsBefore` starts with from counting as a frame without
        // a step.
        if (walker.Steps() == 0)
            continue;  // no step has run yet
        // An unchanged count means that this frame ran no fixed step, yet Velocity must still read
        // the walking speed. At 144 frames and 50 steps a second that is nearly two frames in
        // three.
        sawFrameWithoutStep = sawFrameWithoutStep || walker.Steps() == stepsBefore;
        stepsBefore = walker.Steps();
        SCOPED_TRACE("frame " + std::to_string(i) + ", step " + std::to_string(walker.Steps()));
        EXPECT_NEAR(mover.Velocity().Magnitude(), walk.Magnitude(), walk.Magnitude() * 0.01f);
        EXPECT_NEAR(mover.Velocity().x, walk.x, std::abs(walk.x) * 0.01f);
        EXPECT_NEAR(mover.Velocity().z, walk.z, std::abs(walk.z) * 0.01f);
    }
    // At 30 frames a second a frame outlasts the 0.02 second step, so none need go without one.
    if (GetParam() > 50) {
        EXPECT_TRUE(sawFrameWithoutStep) << "some frames run no fixed step at this rate";
    }
}

// Faster than, slower than, and far faster than the 50 Hz fixed step.
INSTANTIATE_TEST_SUITE_P(FramesPerSecond, VelocityUnderFrameRate, ::testing::Values(60, 30, 144),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

TEST_F(CharacterMoves, NoGravityTheHeightOfAMoveIsKept) {
    CharacterMover& mover = Hero({0, 0, 0});
    mover.Move({0, 0.5f, 0});
    // Zero moves over real frames would let any fall or snap to the ground show.
    for (int i = 0; i < 10; ++i) {
        Frame();
        mover.Move(Vector3::Zero());
    }
    EXPECT_FLOAT_EQ(PositionOf(mover).y, 0.5f);
}

TEST_F(CharacterMoves, SwitchedOffMoveDoesNothing) {
    CharacterMover& mover = Hero({0, 0, 0});
    engine.Step(0.02f);
    mover.Move({0.1f, 0, 0});
    // Without a velocity to lose, the zero expected after switching off would prove nothing.
    ASSERT_NE(mover.Velocity(), Vector3::Zero());

    mover.SetEnabled(false);
    EXPECT_FALSE(mover.Move({1, 0, 1}));
    EXPECT_NEAR(PositionOf(mover).x, 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(PositionOf(mover).z, 0.0f);
    EXPECT_EQ(mover.Velocity(), Vector3::Zero());

    mover.SetEnabled(true);
    // Goes on from 0.1, so the refused move is not made up for later.
    mover.Move({1, 0, 0});
    EXPECT_NEAR(PositionOf(mover).x, 1.1f, 1e-6f);
}

TEST_F(CharacterMoves, AMoverStartingInsideABlockerIsPushedOut) {
    WallAt(2.0f);
    // The edge reaches 2.3, which is 0.3 inside the wall. The move has no x part, so the way back
    // to 1.5 comes wholly from the push.
    CharacterMover& mover = Hero({1.8f, 0, 0});
    mover.Move({0, 0, 0.1f});
    EXPECT_NEAR(PositionOf(mover).x, 1.5f, 1e-3f);
}

}  // namespace
}  // namespace engine::physics::test
