/*
 * Steps building animations through a scene frame by frame and checks scale, height, smoke and
 * camera shake at set moments. Pieces run through a BuildAnimator: the drop tests call Init and
 * ResetAnimation first, then Animate or Complete, and read IsDone and the transform. The squash,
 * hop and burst animations have no animator here and are started with Play on a scene that already
 * runs. The fixture supplies the camera rig and the smoke template the drops use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ConstructionScene.h"
#include "construction/BridgeBuildCompleteAnimation.h"
#include "construction/BuildAnimator.h"
#include "construction/BuildScaleAnimation.h"
#include "construction/BuildingBuildCompleteAnimation.h"
#include "construction/ConstructionZoneBeginAnimation.h"
#include "construction/ConstructionZoneCleanupAnimation.h"
#include "construction/ControllerProxyAnimation.h"
#include "construction/WonderBuildCompleteAnimation.h"
#include "engine/render/CameraRig.h"
#include "game/GameManager.h"

namespace crownfield {
namespace {

using engine::Vector3;
using engine::testing::ScopedDataFolder;
using testing::ConstructionScene;

constexpr float kFrame = support::kFrame;

// Checks each axis by itself, so a failure names the wrong one. Callers pass a wider tolerance
// where they sample a scale in mid-motion, since a frame rarely falls exactly on the extreme.
void ExpectScale(const engine::Transform& transform, Vector3 expected, float tolerance = 1e-3f) {
    const Vector3 scale = transform.GetLocalScale();
    EXPECT_NEAR(scale.x, expected.x, tolerance);
    EXPECT_NEAR(scale.y, expected.y, tolerance);
    EXPECT_NEAR(scale.z, expected.z, tolerance);
}

class BuildAnimationTest : public ::testing::Test {
protected:
    BuildAnimationTest() {
        engine::SceneObject& manager = scene.Object("Game Manager");
        manager.AddComponent<engine::render::ImpulseSource>();
        manager.AddComponent<GameManager>();
        rig = &scene.Object("Camera Rig").AddComponent<engine::render::CameraRig>();
        smoke = &scene.Object("Smoke");
        // The template is inactive and only serves to be copied; SmokeCopies leaves it out by its
        // address, not by its name.
        smoke->SetActive(false);
    }

    // A piece at (1, 2, 3), twice its unit size, playing `animation`.
    BuildAnimator& AddPiece(std::shared_ptr<BuildAnimation> animation) {
        engine::SceneObject& piece = scene.Object("Piece");
        piece.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        // Neither the height nor the scale is 0 or 1, so an animation that returned to the origin
        // or to unit scale instead of the piece's own values would fail.
        piece.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
        auto& animator = piece.AddComponent<BuildAnimator>();
        animator.SetAnimation(std::move(animation));
        return animator;
    }
    std::shared_ptr<BuildScaleAnimation> Drop(float duration) {
        auto drop = std::make_shared<BuildScaleAnimation>();
        drop->duration = duration;
        drop->SetSmokeParticles(smoke);
        return drop;
    }
    size_t SmokeCopies() {
        size_t copies = 0;
        // Looks only at root objects and relies on a copy keeping the name "Smoke".
        for (const engine::SceneObject* object : scene.Root().GetScene()->GetRootObjects())
            copies += object->GetName() == "Smoke" && object != smoke ? 1 : 0;
        return copies;
    }

    ScopedDataFolder data;
    // Built from `data`, so it must be declared after it: members are constructed in this order
    // and destroyed in reverse, and the folder outlives the scene.
    ConstructionScene scene{data};
    engine::render::CameraRig* rig = nullptr;
    engine::SceneObject* smoke = nullptr;
};

TEST_F(BuildAnimationTest, ADroppingPieceFallsSquashedLandsWithSmokeAndRecoversWithinItsDuration) {
    BuildAnimator& piece = AddPiece(Drop(0.5f));
    scene.Start();
    piece.Init();
    piece.ResetAnimation();
    // Resetting shrinks the piece to nothing, so it stays unseen until its turn to drop.
    ExpectScale(piece.GetTransform(), Vector3::Zero());

    piece.Animate();
    // The lift happens inside Animate, before any frame has passed.
    EXPECT_FLOAT_EQ(piece.GetTransform().GetLocalPosition().y, 2.0f + BuildScaleAnimation::DROP_HEIGHT);
    float doneAt = -1.0f;
    float elapsed = 0.0f;
    for (int frame = 0; frame < support::FramesIn(0.6f); ++frame) {
        scene.Step();
        elapsed += kFrame;
        // IsDone turns true at the landing, halfway through the 0.5 s, while the squash still has
        // to recover. The scale then is the piece's 2 times 1.5 across and 0.5 in height: 3, 1, 3.
        if (doneAt < 0.0f && piece.IsDone()) {
            doneAt = elapsed;
            EXPECT_NEAR(piece.GetTransform().GetLocalPosition().y, 2.0f, 1e-3f) << "landed";
            ExpectScale(piece.GetTransform(), {3.0f, 1.0f, 3.0f}, 0.05f);
            EXPECT_EQ(SmokeCopies(), 1u);
            EXPECT_FLOAT_EQ(rig->GetShakeAmplitude(), 0.0f) << "the shake comes once it has settled";
        }
        // Stops shortly after the duration ends, so the scale below is checked close to 0.5 s and
        // not at the loop's limit of 0.6 s.
        if (elapsed > 0.5f + 1.5f * kFrame)
            break;
    }
    // The landing is noticed only at the end of a frame, hence the slack of one and a half frames
    // around 0.25 s.
    EXPECT_NEAR(doneAt, 0.25f, 1.5f * kFrame);
    ExpectScale(piece.GetTransform(), {2.0f, 2.0f, 2.0f});
    scene.Step();
    EXPECT_GT(rig->GetShakeAmplitude(), 0.0f);
}

TEST_F(BuildAnimationTest, ADropWithoutDurationFinishesInTheCallWithItsSmokeAndShake) {
    for (const float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        BuildAnimator& piece = AddPiece(Drop(duration));
        // The scene starts once, in the first pass; the second piece is added to a scene that
        // already runs.
        if (duration == 0.0f)
            scene.Start();
        piece.Init();
        piece.ResetAnimation();
        // Smoke from the first pass may still be there, so the test counts the increase and not
        // the total.
        const size_t smokeBefore = SmokeCopies();
        piece.Animate();
        EXPECT_TRUE(piece.IsDone());
        ExpectScale(piece.GetTransform(), {2.0f, 2.0f, 2.0f});
        EXPECT_FLOAT_EQ(piece.GetTransform().GetLocalPosition().y, 2.0f);
        EXPECT_EQ(SmokeCopies(), smokeBefore + 1);
        scene.Step();
        EXPECT_GT(rig->GetShakeAmplitude(), 0.0f);
    }
}

TEST_F(BuildAnimationTest, APieceCompletedAtOnceGetsItsScaleKeepsItsPlaceAndNeverFalls) {
    BuildAnimator& piece = AddPiece(Drop(1.0f));
    scene.Start();
    piece.Init();
    piece.ResetAnimation();
    piece.Complete();
    EXPECT_TRUE(piece.IsDone());
    ExpectScale(piece.GetTransform(), {2.0f, 2.0f, 2.0f});
    // Goes on for 30 frames because a drop that Complete failed to stop would show only later, as
    // a change of height.
    for (int frame = 0; frame < 30; ++frame) {
        scene.Step();
        ASSERT_FLOAT_EQ(piece.GetTransform().GetLocalPosition().y, 2.0f);
    }
    EXPECT_EQ(SmokeCopies(), 0u);
}

TEST_F(BuildAnimationTest, TheSiteIsClearedAndFlattenedWhetherAnimatedOrCompleted) {
    for (const bool animate : {true, false}) {
        SCOPED_TRACE(animate);
        engine::SceneObject& site = scene.Object("Site");
        engine::SceneObject& heap = scene.Object("Dirt", &site);
        // One proxy serves both pieces: what it plays depends on the controller animation found on
        // each piece's own object, clearing on the first and flattening on the second.
        auto proxy = std::make_shared<ControllerProxyAnimation>();
        BuildAnimator& clear = AddPiece(proxy);
        clear.GetObject().AddComponent<ConstructionZoneBeginAnimation>().AddDirt(&heap);
        BuildAnimator& flatten = AddPiece(proxy);
        flatten.GetObject().AddComponent<ConstructionZoneCleanupAnimation>().SetConstructionZone(&site);
        if (animate)
            scene.Start();
        for (BuildAnimator* piece : {&clear, &flatten}) {
            if (animate)
                piece->Animate();
            else
                piece->Complete();
        }
        // The animated pass needs this time to finish; the completed pass must give the same
        // result after it.
        scene.StepSeconds(0.35f);
        EXPECT_TRUE(clear.IsDone());
        EXPECT_TRUE(flatten.IsDone());
        ExpectScale(heap.GetTransform(), Vector3::Zero());
        EXPECT_FALSE(site.IsActiveSelf()) << "the site is taken away";
    }
}

TEST_F(BuildAnimationTest, AHouseSquashesThenSettlesBack) {
    engine::SceneObject& house = scene.Object("House");
    auto& squash = house.AddComponent<BuildingBuildCompleteAnimation>();
    scene.Start();
    squash.Play();
    // Samples the squash near its extreme, wide and low; the second wait brings the total to 1 s,
    // when the house is back at its own scale.
    scene.StepSeconds(0.35f);
    ExpectScale(house.GetTransform(), {1.4f, 0.8f, 1.4f}, 0.02f);
    scene.StepSeconds(0.65f);
    ExpectScale(house.GetTransform(), Vector3::One(), 0.02f);
}

TEST_F(BuildAnimationTest, ABridgeDeckHopsAndSettlesAtHeightZero) {
    engine::SceneObject& deck = scene.Object("Deck");
    // The x of 5 shows that the hop changes the height alone. The deck is a separate object from
    // the one that carries the animation.
    deck.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    auto& hop = scene.Object("Bridge").AddComponent<BridgeBuildCompleteAnimation>();
    hop.SetTarget(&deck);
    scene.Start();
    hop.Play();
    scene.StepSeconds(0.35f);
    EXPECT_NEAR(deck.GetTransform().GetPosition().y, 2.0f, 0.05f);
    ExpectScale(deck.GetTransform(), {1.0f, 1.4f, 1.0f}, 0.02f);
    float lowest = 2.0f;
    // Adds 1.3 s to the 0.35 s already played, 1.65 s in all, and keeps the lowest height on the
    // way, since the dip is over by the end.
    for (int frame = 0; frame < support::FramesIn(1.3f); ++frame) {
        scene.Step();
        lowest = std::min(lowest, deck.GetTransform().GetPosition().y);
    }
    EXPECT_NEAR(lowest, -0.38f, 0.01f) << "a little below its rest";
    EXPECT_NEAR(deck.GetTransform().GetPosition().y, 0.0f, 1e-3f) << "at rest after 1.65 s";
    EXPECT_FLOAT_EQ(deck.GetTransform().GetPosition().x, 5.0f);
    ExpectScale(deck.GetTransform(), Vector3::One());
}

TEST_F(BuildAnimationTest, AWonderBurstsWithAWholeNumberOfEffectsRoundedUp) {
    const struct {
        float count;
        size_t effects;
    } cases[] = {{0.0f, 0}, {2.5f, 3}, {3.0f, 3}};
    engine::SceneObject& centre = scene.Object("Crown");
    centre.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    engine::SceneObject& effect = scene.Object("Sparkle");
    effect.SetActive(false);
    scene.Start();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.count);
        auto& burst = scene.Object("Wonder").AddComponent<WonderBuildCompleteAnimation>();
        burst.SetTarget(&centre);
        burst.SetEffect(&effect);
        burst.count = each.count;
        burst.radius = 2.0f;
        // Even three delays of 0.25 s one after another would take 0.75 s, within the 1 s waited
        // below.
        burst.delay = 0.2f;
        burst.randomizeDelay = 0.05f;
        scene.Step();
        burst.Play();
        scene.StepSeconds(1.0f);
        std::vector<engine::SceneObject*> copies;
        for (engine::SceneObject* object : scene.Root().GetScene()->GetRootObjects()) {
            if (object->GetName() == "Sparkle" && object != &effect && object->IsActiveSelf())
                copies.push_back(object);
        }
        EXPECT_EQ(copies.size(), each.effects);
        for (engine::SceneObject* copy : copies) {
            // The effects are scattered around the target, so only their distance is bounded: at
            // most the radius, plus a little for float rounding.
            EXPECT_LE(Vector3::Distance(copy->GetTransform().GetPosition(), {0.0f, 10.0f, 0.0f}),
                      2.0f + 1e-4f);
            // Removes this case's copies so that the next case counts only its own.
            scene.World().Destroy(*copy);
        }
        scene.Step();
    }
}

}  // namespace
}  // namespace crownfield
