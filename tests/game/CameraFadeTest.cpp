/*
 * Tests how CameraFade covers and uncovers the picture, and which camera its overlay hangs from.
 * The fixture makes a main camera and takes the shared CameraFade instance; RunToEnd starts a
 * fade, notes the overlay object and steps the engine until the routine stops. Tests then compare
 * opacity, elapsed game time and the identity of the overlay before and after a change of camera
 * or colour. A frame-end hook records whether each frame finished covered.
 */
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/routines/StartRoutine.h"
#include "game/CameraFade.h"

namespace crownfield {
namespace {

class CameraFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        main = &Camera("Main Camera", engine::render::Camera::kMainCameraTag);
        fade = CameraFade::Instance();
        ASSERT_NE(fade, nullptr);
        // Whether the picture was covered when each frame ended (where the frontend draws it).
        engine.AddFrameEndHook([this](float) { coveredAtDraw = CoveredNow(); });
    }

    // The default tag keeps extra cameras from competing with the one SetUp tags as the main
    // camera.
    engine::SceneObject& Camera(const char* name, const char* tag = "Untagged") {
        engine::SceneObject& object = engine.GetWorld().CreateObject(name);
        object.SetTag(tag);
        object.AddComponent<engine::render::Camera>();
        return object;
    }
    // Opacity has to be exactly 1, so a fade that stops just short of opaque counts as uncovered,
    // as does a missing or inactive overlay.
    bool CoveredNow() {
        const engine::SceneObject* overlay = fade->Overlay();
        return overlay != nullptr && overlay->IsActiveInHierarchy() && fade->Opacity() == 1.0f;
    }
    // The object noted by the latest RunToEnd, so it does not follow a rebuild that happens after
    // that call.
    engine::SceneObject* overlayHandle() { return overlay_.Get(); }

    // Runs the fade to its end and returns the game time it took.
    double RunToEnd(engine::Routine routine) {
        const double start = engine.GetClock().GameTime();
        engine::RoutineHandle running = engine::StartRoutine(*fade, std::move(routine));
        overlay_ = fade->GetCanvas();
        // The cap of 600 frames makes a fade that never finishes return a long time instead of
        // hanging the test.
        for (int frame = 0; frame < 600 && running.IsRunning(); ++frame)
            engine.Step(testing::kFrame);
        return engine.GetClock().GameTime() - start;
    }

    engine::Engine engine;
    engine::SceneObject* main = nullptr;
    CameraFade* fade = nullptr;
    bool coveredAtDraw = false;
    engine::Handle<engine::SceneObject> overlay_;
};

TEST_F(CameraFadeTest, FadesOutAndInOverTheDefaultDurationAndHidesTheOverlayAfter) {
    const double outTime = RunToEnd(fade->FadeOut(-1.0f));
    // A fade can only end on a whole frame, so the measured time may miss the duration by a frame
    // or two.
    EXPECT_NEAR(outTime, CameraFade::DEFAULT_FADE_DURATION, 2.5 * testing::kFrame);
    EXPECT_TRUE(fade->IsCovering());
    EXPECT_TRUE(CoveredNow());
    EXPECT_EQ(overlayHandle()->GetParent(), main) << "attached to the main camera when none is set";

    const double inTime = RunToEnd(fade->FadeIn(-1.0f));
    EXPECT_NEAR(inTime, CameraFade::DEFAULT_FADE_DURATION, 2.5 * testing::kFrame);
    EXPECT_FLOAT_EQ(fade->Opacity(), 0.0f);
    EXPECT_FALSE(overlayHandle()->IsActiveSelf());
}

TEST_F(CameraFadeTest, FadesThroughTheMiddle) {
    engine::StartRoutine(*fade, fade->FadeOut(0.5f));
    // Half of the 0.5 second fade has passed. The wide bounds only ask that it is clearly under
    // way and not finished, without fixing the shape of the curve.
    testing::StepSeconds(engine, 0.25f);
    EXPECT_GT(fade->Opacity(), 0.2f);
    EXPECT_LT(fade->Opacity(), 0.95f);
}

TEST_F(CameraFadeTest, ANewCameraRebuildsTheOverlayOnceOnTheNextFade) {
    engine::SceneObject& other = Camera("Loading Camera");
    RunToEnd(fade->FadeOut(-1.0f));
    // A handle, not a raw pointer, because the test asks whether this object is still alive after
    // the rebuild.
    const engine::Handle<engine::SceneObject> first = overlayHandle();

    fade->SetCameraTransform(&other);
    EXPECT_TRUE(first.IsAlive()) << "nothing changes before the next fade";
    RunToEnd(fade->FadeIn(-1.0f));
    EXPECT_FALSE(first.IsAlive());
    const engine::Handle<engine::SceneObject> second = overlayHandle();
    EXPECT_EQ(second->GetParent(), &other);

    RunToEnd(fade->FadeOut(-1.0f));
    EXPECT_EQ(overlayHandle(), second.Get()) << "built once";
}

// The loading scene's camera carries the overlay and goes away with its scene while the picture is covered.
TEST_F(CameraFadeTest, ThePictureStaysCoveredWhenTheOverlaysCameraGoesAway) {
    engine::SceneObject& loadingCamera = Camera("Loading Camera");
    fade->SetCameraTransform(&loadingCamera);
    RunToEnd(fade->FadeOut(-1.0f));
    ASSERT_TRUE(coveredAtDraw);

    engine.GetWorld().Destroy(loadingCamera);
    // One step is all the fade gets to replace the lost overlay; the hook overwrites coveredAtDraw
    // at the end of this very frame, so a single uncovered frame fails the test.
    engine.Step(testing::kFrame);
    EXPECT_TRUE(coveredAtDraw) << "rebuilt, covering, before the frame was drawn";
    ASSERT_NE(fade->Overlay(), nullptr);
    EXPECT_EQ(fade->Overlay()->GetParent(), main);

    // Clears the camera that was destroyed, so the fade in runs with none set.
    fade->SetCameraTransform(nullptr);
    RunToEnd(fade->FadeIn(-1.0f));
    EXPECT_FALSE(coveredAtDraw);
    EXPECT_FLOAT_EQ(fade->Opacity(), 0.0f);
}

TEST_F(CameraFadeTest, ChangingTheColourMarksTheOverlayForRebuilding) {
    RunToEnd(fade->FadeOut(-1.0f));
    const engine::Handle<engine::SceneObject> first = overlayHandle();
    fade->SetFadeColor(fade->FadeColor());
    EXPECT_EQ(fade->GetCanvas(), first.Get()) << "the same colour is no change";
    fade->SetFadeColor({1.0f, 1.0f, 1.0f, 1.0f});
    // No frame is stepped between the colour change and this call, so GetCanvas itself has to hand
    // out the new overlay.
    EXPECT_NE(fade->GetCanvas(), first.Get());
}

}  // namespace
}  // namespace crownfield
