#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routines/StartRoutine.h"
#include "engine/routines/TimeWaits.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class PhaseRecorder : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    int fixedSteps = 0;
    int quits = 0;

protected:
    void Start() override {
        StartRoutine(*this, EveryFrame());
        Tween::To([] { return 0.0f; }, [this](float) { journal->push_back("tween"); }, 1.0f, 10.0f)
            .SetLink(GetLifetime());
    }
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override { journal->push_back("update"); }
    void LateUpdate() override { journal->push_back("late"); }
    void OnApplicationQuit() override { ++quits; }

private:
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame();
            journal->push_back("routine");
        }
    }
};

TEST(Engine, FramePhasesRunInOrder) {
    std::vector<std::string> journal;
    Engine engine;
    auto& recorder = engine.GetWorld().CreateObject("o").AddComponent<PhaseRecorder>();
    recorder.journal = &journal;
    engine.Step(kFrame);
    journal.clear();
    engine.Step(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "routine", "tween", "late"}));
}

TEST(Engine, PhysicsStepsFollowRealTimeWhateverTheGameSpeed) {
    std::vector<std::string> journal;
    Engine engine;
    auto& recorder = engine.GetWorld().CreateObject("o").AddComponent<PhaseRecorder>();
    recorder.journal = &journal;
    engine.Step(kFrame);
    recorder.fixedSteps = 0;
    Time::SetGameTimeScale(10.0f);
    for (int i = 0; i < 60; ++i)
        engine.Step(kFrame);
    EXPECT_NEAR(recorder.fixedSteps, 50, 1) << "one second of real time at the 1/50 s physics step";
    EXPECT_NEAR(engine.GetClock().GameTime(), 10.0 + kFrame, 1e-3);
    EXPECT_NEAR(engine.GetClock().RealtimeSinceStartup(), 1.0 + kFrame, 1e-3);

    recorder.fixedSteps = 0;
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i)
        engine.Step(kFrame);
    EXPECT_EQ(recorder.fixedSteps, 0) << "a paused clock steps no physics";
}

TEST(Engine, GameTimeWaitsFollowTheGameTimeScaleAndHoldWhileTheClockIsPaused) {
    struct Waiter : Component {
        int resumedAtFrame = -1;
        void Start() override { StartRoutine(*this, Wait()); }
        Routine Wait() {
            co_await WaitForSeconds(1.0f);
            resumedAtFrame = static_cast<int>(Time::FrameCount());
        }
    };
    struct Case {
        float gameTimeScale;
        float clockScale;
        int expectedFrame;  // -1: still waiting after 90 frames
    };
    for (const Case& c : {Case{1.0f, 1.0f, 61}, Case{10.0f, 1.0f, 7}, Case{10.0f, 0.0f, -1}}) {
        Engine engine;
        engine.GetClock().SetGameTimeScale(c.gameTimeScale);
        engine.GetClock().SetTimeScale(c.clockScale);
        auto& waiter = engine.GetWorld().CreateObject("w").AddComponent<Waiter>();
        for (int i = 0; i < 90 && waiter.resumedAtFrame < 0; ++i)
            engine.Step(kFrame);
        EXPECT_EQ(waiter.resumedAtFrame, c.expectedFrame)
            << "game-time scale " << c.gameTimeScale << ", clock scale " << c.clockScale;
    }
}

TEST(Engine, ShutdownTellsComponentsOnce) {
    std::vector<std::string> journal;
    Engine engine;
    auto& recorder = engine.GetWorld().CreateObject("o").AddComponent<PhaseRecorder>();
    recorder.journal = &journal;
    engine.Step(kFrame);
    engine.Shutdown();
    engine.Shutdown();
    EXPECT_EQ(recorder.quits, 1);
}

}  // namespace
}  // namespace engine
