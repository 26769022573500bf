/*
 * Plays the whole change from the loading scene to the game scene and checks the order of its
 * steps: cover the picture, bring in the game scene, drop the loading scene, fade in, report done.
 * The two scenes are registered as callbacks that build their objects on loading. A probe in the
 * game scene notes the state at its creation, and a hook at the end of each frame records a
 * history for the tests that look at the whole sequence. The last test runs two engines, as the
 * done mark belongs to one game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/CameraFade.h"
#include "game/LoadingManager.h"

namespace crownfield {
namespace {

// Notes what the world looked like when the game scene's components were created.
class GameSceneProbe : public engine::Component {
public:
    // Held by the fixture and filled through a pointer, so the notes can be read whatever has
    // become of the probe.
    struct Seen {
        bool created = false;
        bool pictureCovered = false;
        bool loadingSceneLoaded = false;
    };
    explicit GameSceneProbe(Seen& seen) : seen_(&seen) {}

protected:
    // Runs while the game scene is being built, a moment the frame history can't show, since that
    // is written only at the end of a frame. With no fade present the picture counts as not
    // covered.
    void Awake() override {
        seen_->created = true;
        const CameraFade* fade = CameraFade::Instance();
        seen_->pictureCovered = fade != nullptr && fade->IsCovering();
        seen_->loadingSceneLoaded =
            GetWorld().Scenes().GetSceneByBuildIndex(LoadingManager::LOADING_SCENE_INDEX) != nullptr;
    }

private:
    Seen* seen_;
};

class LoadingSequence : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager& scenes = engine.GetWorld().Scenes();
        scenes.RegisterScene(LoadingManager::LOADING_SCENE_INDEX, "Loading", [this](engine::Scene&) {
            engine::SceneObject& camera = world().CreateObject("Loading Camera");
            camera.AddComponent<engine::render::Camera>();
            world().CreateObject("Loading").AddComponent<LoadingManager>().SetCameraTransform(&camera);
        });
        scenes.RegisterScene(LoadingManager::GAME_SCENE_INDEX, "Game", [this](engine::Scene&) {
            engine::SceneObject& camera = world().CreateObject("Main Camera");
            camera.SetTag(engine::render::Camera::kMainCameraTag);
            camera.AddComponent<engine::render::Camera>();
            world().CreateObject("Probe").AddComponent<GameSceneProbe>(seen);
        });
        // Installed before the first step, so the history starts with the first frame.
        engine.AddFrameEndHook([this](float) { RecordFrame(); });
    }

    engine::World& world() { return engine.GetWorld(); }

    struct Frame {
        bool loadingSceneLoaded;
        bool gameSceneLoaded;
        bool covered;
        bool done;
    };
    // Covered means that the overlay exists, is active along with its parents, and is fully
    // opaque. An opacity of 0.99 doesn't count, since the scene change would show through.
    void RecordFrame() {
        const CameraFade* fade = CameraFade::Instance();
        const engine::SceneObject* overlay = fade != nullptr ? fade->Overlay() : nullptr;
        const bool covered = overlay != nullptr && overlay->IsActiveInHierarchy() && fade->Opacity() == 1.0f;
        frames.push_back(
            {world().Scenes().GetSceneByBuildIndex(LoadingManager::LOADING_SCENE_INDEX) != nullptr,
             world().Scenes().GetSceneByBuildIndex(LoadingManager::GAME_SCENE_INDEX) != nullptr, covered,
             LoadingManager::IsDone()});
    }
    // Starts the game in the loading scene; its manager begins before the first frame.
    void StartInLoadingScene() {
        world().Scenes().LoadScene(LoadingManager::LOADING_SCENE_INDEX);
        engine.Step(testing::kFrame);
    }
    // The limit turns a sequence that never ends into a failed test instead of a hang. Reaching it
    // reports nothing here, so the tests assert IsDone right after the call.
    void RunUntilDone(int maxFrames = 300) {
        for (int i = 0; i < maxFrames && !LoadingManager::IsDone(); ++i)
            engine.Step(testing::kFrame);
    }

    engine::Engine engine;
    GameSceneProbe::Seen seen;
    std::vector<Frame> frames;
};

TEST_F(LoadingSequence, BringsInTheGameSceneUnderTheFadeAndEndsFadedIn) {
    StartInLoadingScene();
    RunUntilDone();
    ASSERT_TRUE(LoadingManager::IsDone());

    EXPECT_TRUE(seen.created);
    EXPECT_TRUE(seen.pictureCovered) << "the game scene activates once the fade-out has covered the picture";
    EXPECT_TRUE(seen.loadingSceneLoaded) << "the loading scene goes only after the game scene is in";
    EXPECT_EQ(world().Scenes().GetSceneByBuildIndex(LoadingManager::LOADING_SCENE_INDEX), nullptr);
    EXPECT_NE(world().FindObjectByName("Loading"), nullptr) << "the manager survives, idle";

    const CameraFade* fade = CameraFade::Instance();
    // Transparent and switched off are separate checks: the overlay must reach 0 and then also be
    // made inactive.
    EXPECT_FLOAT_EQ(fade->Opacity(), 0.0f);
    EXPECT_FALSE(fade->Overlay()->IsActiveSelf()) << "done only once the fade-in has finished";
    // The overlay ends up under the game scene's camera; the loading scene is already gone by now.
    EXPECT_EQ(fade->Overlay()->GetParent()->GetName(), "Main Camera");
}

TEST_F(LoadingSequence, ThePictureStaysCoveredFromTheFadeOutUntilTheFadeIn) {
    StartInLoadingScene();
    RunUntilDone();
    ASSERT_TRUE(LoadingManager::IsDone());

    // The size of the history serves as "not found", and the assertion after the loop catches it.
    size_t firstGameFrame = frames.size();
    size_t lastLoadingFrame = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        // The second condition keeps the first match; later frames with the game scene loaded
        // don't move it.
        if (frames[i].gameSceneLoaded && firstGameFrame == frames.size())
            firstGameFrame = i;
        if (frames[i].loadingSceneLoaded)
            lastLoadingFrame = i;
    }
    ASSERT_LT(firstGameFrame, frames.size());
    // The range runs one frame past the last one with the loading scene. If the game scene appears
    // at frame 40 and the loading scene is last seen at 42, frames 40 to 43 must be covered, so
    // the fade-in can't begin in the frame that drops the scene.
    for (size_t i = firstGameFrame; i <= lastLoadingFrame + 1; ++i)
        EXPECT_TRUE(frames[i].covered) << "frame " << i;
    // Leaves out the last frame, the one whose done mark ended the run. Writing the bound as i + 1
    // avoids the wrap-around that size() - 1 would give on an empty history.
    for (size_t i = 0; i + 1 < frames.size(); ++i)
        EXPECT_FALSE(frames[i].done) << "frame " << i;
}

TEST_F(LoadingSequence, ANewSequenceIsNotDoneUntilItHasFinished) {
    StartInLoadingScene();
    RunUntilDone();
    ASSERT_TRUE(LoadingManager::IsDone());

    // The developer reset returns to the loading scene.
    StartInLoadingScene();
    // A single frame of the new sequence is enough to clear the old mark; otherwise RunUntilDone
    // would return at once without stepping.
    EXPECT_FALSE(LoadingManager::IsDone());
    RunUntilDone();
    EXPECT_TRUE(LoadingManager::IsDone());
    EXPECT_NE(world().Scenes().GetSceneByBuildIndex(LoadingManager::GAME_SCENE_INDEX), nullptr);
}

TEST_F(LoadingSequence, TheDoneMarkIsTheGamesOwn) {
    StartInLoadingScene();
    RunUntilDone();
    ASSERT_TRUE(LoadingManager::IsDone());

    // Without an argument IsDone answers for the current game. Constructing this engine makes it
    // the current one, and stepping the first engine below switches back. The overload that takes
    // a world doesn't depend on this.
    engine::Engine other;
    EXPECT_FALSE(LoadingManager::IsDone()) << "another game in the process has loaded nothing";
    EXPECT_TRUE(LoadingManager::IsDone(world()));
    EXPECT_FALSE(LoadingManager::IsDone(other.GetWorld()));
    engine.Step(testing::kFrame);
    EXPECT_TRUE(LoadingManager::IsDone()) << "while this game runs, its own mark";
}

}  // namespace
}  // namespace crownfield
