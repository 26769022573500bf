/*
 * Tests the Engine as a whole: the order of the phases in a frame, how the two time scales act on
 * physics and waits, shutdown, and which engine's world is the active one. Components put into an
 * engine's world record what they are told, and the tests read the records after stepping the
 * engine by hand. Static calls such as those on Time and Tween name no engine, so they reach the
 * one that is active at that moment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ActiveWorld.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/StartRoutine.h"
#include "engine/routines/TimeWaits.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The hooks write through journal without a null check, so a test has to set it before the first
// step.
class PhaseRecorder : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    int fixedSteps = 0;
    int quits = 0;

protected:
    void Start() override {
        StartRoutine(*this, EveryFrame());
        // The value is of no interest, only that the setter runs once per tween update. Ten
        // seconds keep the tween going through the frames whose order is compared, and the link
        // ends it with the component its setter points to.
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
            // Waits before it writes, so starting the routine leaves no entry of its own.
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
    // The first frame also runs Start, so its entries are dropped and a settled frame is compared.
    journal.clear();
    engine.Step(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "routine", "tween", "late"}));
}

// Sixty frames are one real second, or 50 physics steps of 1/50 s; one step of tolerance covers
// the remainder carried in or out. The frame before the speed change adds a single kFrame to both
// clocks, hence 10 s plus a frame of game time against 1 s plus a frame of real time.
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
    // This scale stops physics too, unlike the game time scale above, which left the physics rate
    // as it was.
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i)
        engine.Step(kFrame);
    EXPECT_EQ(recorder.fixedSteps, 0) << "a paused clock steps no physics";
}

// The wait begins in frame 1, so a second ends 60 frames later in frame 61, or in frame 7 at
// tenfold speed. With the clock scale at 0 the tenfold speed has nothing to multiply.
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
        // Ends early once the routine has resumed; 90 frames leave room beyond the longest finite
        // case.
        for (int i = 0; i < 90 && waiter.resumedAtFrame < 0; ++i)
            engine.Step(kFrame);
        EXPECT_EQ(waiter.resumedAtFrame, c.expectedFrame)
            << "game-time scale " << c.gameTimeScale << ", clock scale " << c.clockScale;
    }
}

// The recorder is read after both calls, so shutting down must leave the component alive and the
// second call must not repeat the quit hook.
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

// Addresses are compared, so the services must be the very objects the engine hands out, not equal
// copies.
TEST(Engine, RegistersItsClockTweensAndRoutinesInItsWorld) {
    Engine engine;
    const Services& services = engine.GetWorld().GetServices();
    EXPECT_EQ(services.Find<Clock>(), &engine.GetClock());
    EXPECT_EQ(services.Find<TweenEngine>(), &engine.Tweens());
    EXPECT_EQ(services.Find<RoutineScheduler>(), &engine.Routines());
}

// Remembers which world was active when its world destroyed it.
struct TeardownWitness : Component {
    // Points to a variable of the test, since the component is gone when the result is read. It
    // must be set before the world is torn down.
    World** activeAtDestroy = nullptr;
    void OnDestroy() override { *activeAtDestroy = ActiveWorld::Get(); }
};

TEST(ActiveWorld, IsTheWorldOfTheEngineMadeOrSteppedLast) {
    auto first = std::make_unique<Engine>();
    EXPECT_EQ(ActiveWorld::Get(), &first->GetWorld());
    auto second = std::make_unique<Engine>();
    EXPECT_EQ(ActiveWorld::Get(), &second->GetWorld());
    first->Step(kFrame);
    EXPECT_EQ(ActiveWorld::Get(), &first->GetWorld());
    second->Shutdown();
    EXPECT_EQ(ActiveWorld::Get(), &second->GetWorld()) << "the quit hooks run in their own world";
    // Makes the first world active again, so that the switch during the second one's teardown can
    // be seen.
    first->Step(kFrame);

    World* activeAtDestroy = nullptr;
    second->GetWorld().CreateObject("witness").AddComponent<TeardownWitness>().activeAtDestroy =
        &activeAtDestroy;
    // Taken before the reset because second is null afterwards; the pointer is only compared,
    // never followed.
    World* secondWorld = &second->GetWorld();
    second.reset();
    EXPECT_EQ(activeAtDestroy, secondWorld) << "a world being torn down is active for its components";
    EXPECT_EQ(ActiveWorld::Get(), &first->GetWorld()) << "a destroyed engine gives back what was active";
    first.reset();
    EXPECT_EQ(ActiveWorld::Get(), nullptr);
}

// The fast engine is made last and is therefore active until slow is stepped. Inside slow's frame
// the hook must see 0.1 s times 0.5, which is 0.05 s, and its tween must go to slow. Stepping fast
// then gives 0.1 s times 4, and a frame count of 1 because each engine counts its own frames.
TEST(ActiveWorld, TimeAndTweensFollowTheEngineBeingStepped) {
    Engine slow;
    Engine fast;
    slow.GetClock().SetTimeScale(0.5f);
    fast.GetClock().SetTimeScale(4.0f);
    float value = 0.0f;
    // Stays empty if the hook never runs, which a plain float couldn't tell from a delta of zero.
    std::optional<float> deltaSeenBySlow;
    slow.AddFrameStartHook([&](float) {
        deltaSeenBySlow = Time::DeltaTime();
        Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    });
    slow.Step(0.1f);
    ASSERT_TRUE(deltaSeenBySlow.has_value());
    EXPECT_FLOAT_EQ(*deltaSeenBySlow, 0.05f);
    EXPECT_EQ(slow.Tweens().ActiveCount(), 1u);
    EXPECT_EQ(fast.Tweens().ActiveCount(), 0u) << "a tween made in a frame lands on that frame's engine";
    fast.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.4f) << "between frames, the engine stepped last";
    EXPECT_EQ(Time::FrameCount(), 1);
}

}  // namespace
}  // namespace engine
