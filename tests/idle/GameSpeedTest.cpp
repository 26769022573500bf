/*
 * Checks that fast-forward shortens tweens, delayed calls and game-time waits by its factor
 * exactly once, while waits on real time keep their length. The fixture switches fast-forward on
 * before a case starts anything. Each table case then starts one timed thing and hands back a
 * predicate, and the fixture steps frames until it holds and measures the real time spent. The
 * last test reads the clocks directly, then destroys the manager and expects the speed to fall
 * back to 1.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "EconomyScene.h"
#include "engine/core/Handle.h"
#include "engine/routines/StartRoutine.h"
#include "engine/routines/TimeWaits.h"
#include "engine/time/Time.h"
#include "engine/tween/DelayedCall.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"

namespace IdleFramework {
namespace {

using testing::EconomyScene;
using testing::kFrame;

constexpr float kFastForward = 10.0f;

// A shared flag a timed thing raises when it is over; kept alive by whatever holds it.
using Done = std::shared_ptr<bool>;

// The wait and the flag are taken by value because a coroutine keeps copies of such parameters in
// its frame. References would dangle once the starting lambda has returned and the routine is
// still suspended.
engine::Routine RaiseAfter(engine::WaitForSeconds wait, Done done) {
    co_await wait;
    *done = true;
}

engine::Routine RaiseAfterRealtime(engine::WaitForSecondsRealtime wait, Done done) {
    co_await wait;
    *done = true;
}

// Owns the routines the cases start.
class TimerOwner : public engine::Component {};

// The economy running at fast-forward 10, set the way the game sets it: through the idle manager.
class GameSpeed : public ::testing::Test {
protected:
    // Fast-forward is switched on only after Start, and the Step that follows lets one frame carry
    // the speed to the tweens and the game clock. Without it a case could begin its timing at the
    // old speed.
    GameSpeed() {
        scene.manager->SetFastForwardSpeedMultiplier(kFastForward);
        scene.Start();
        scene.manager->SetFastForward(true);
        scene.Step();
        owner = &scene.Add<TimerOwner>("Timers");
    }

    // Steps until `over` holds (at most ten seconds of real time); answers the real seconds it took.
    double RealSecondsUntil(const std::function<bool()>& over) {
        const double started = engine::Time::RealtimeSinceStartup();
        // The frame limit keeps a timed thing that never ends from hanging the run; the caller
        // tells that outcome apart by asking the predicate again.
        for (int frame = 0; frame < 600 && !over(); ++frame)
            scene.Step();
        return engine::Time::RealtimeSinceStartup() - started;
    }

    EconomyScene scene;
    TimerOwner* owner = nullptr;
};

struct TimedCase {
    const char* what;
    // Starts the timed thing; answers whether it is over.
    std::function<std::function<bool()>(engine::Component& owner, EconomyScene& scene)> start;
    // Game-time lengths divided by kFastForward, so 2 s becomes 0.2, or the unchanged length for
    // things on real time. A speed applied twice would end the same 2 s after about 0.02 s and
    // miss the lower bound.
    double realSeconds;
};

TEST_F(GameSpeed, EachTimedThingFollowsTheSpeedOnceOrNotAtAll) {
    const std::vector<TimedCase> cases = {
        {"a 1 s tween",
         [](engine::Component&, EconomyScene&) {
             // Shared by getter, setter and predicate, since the tween goes on using it after this
             // lambda has returned.
             auto value = std::make_shared<float>(0.0f);
             engine::Tween::To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1.0f);
             // The exact comparison holds only if the tween writes its end value itself when it
             // finishes, not a value close to it.
             return std::function<bool()>([value] { return *value == 1.0f; });
         },
         0.1},
        {"a 1 s delayed call",
         [](engine::Component&, EconomyScene&) {
             Done done = std::make_shared<bool>(false);
             engine::DelayedCall(1.0f, [done] { *done = true; });
             return std::function<bool()>([done] { return *done; });
         },
         0.1},
        {"a 1 s delayed call that ignores the time scale",
         [](engine::Component&, EconomyScene&) {
             Done done = std::make_shared<bool>(false);
             engine::DelayedCall(
                 1.0f, [done] { *done = true; }, /*ignoreTimeScale=*/true);
             return std::function<bool()>([done] { return *done; });
         },
         1.0},
        {"a 2 s game-time wait",
         [](engine::Component& owner, EconomyScene&) {
             Done done = std::make_shared<bool>(false);
             engine::StartRoutine(owner, RaiseAfter(engine::WaitForSeconds(2.0f), done));
             return std::function<bool()>([done] { return *done; });
         },
         0.2},
        {"a 2 s real-time wait",
         [](engine::Component& owner, EconomyScene&) {
             Done done = std::make_shared<bool>(false);
             engine::StartRoutine(owner, RaiseAfterRealtime(engine::WaitForSecondsRealtime(2.0f), done));
             return std::function<bool()>([done] { return *done; });
         },
         2.0},
        {"a destroy 2 s of game time later",
         [](engine::Component&, EconomyScene& scene) {
             engine::SceneObject& visual = scene.Object("Depleted visual");
             scene.World().Destroy(visual, 2.0f);
             // The predicate polls a handle because a plain reference must not be used once the
             // object is destroyed.
             const engine::Handle<engine::SceneObject> handle(&visual);
             return std::function<bool()>([handle] { return !handle.IsAlive(); });
         },
         0.2},
    };
    for (const TimedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::function<bool()> over = c.start(*owner, scene);
        const double took = RealSecondsUntil(over);
        // A timeout stops the test here, so the bounds below are judged only for things that
        // really ended.
        ASSERT_TRUE(over());
        // A tween's first frame applies its start value and a frame's float sums may round up: at most
        // one frame late, never early.
        EXPECT_GE(took, c.realSeconds - 1e-4);
        EXPECT_LE(took, c.realSeconds + kFrame + 1e-4);
    }
}

TEST_F(GameSpeed, ReachesTheTweensAndTheGameTimeClockButNotTheFrameTime) {
    scene.Step();
    EXPECT_FLOAT_EQ(scene.Engine().Tweens().TimeScale(), kFastForward);
    EXPECT_FLOAT_EQ(engine::Time::GameTimeScale(), kFastForward);
    EXPECT_FLOAT_EQ(engine::Time::GameDeltaTime(), kFastForward * kFrame);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "the engine clock keeps its own scale";
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), kFrame);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), kFrame);

    // With the manager gone, one more frame has to pass before the scales are read, and both must
    // be back at 1 instead of staying at 10.
    scene.World().Destroy(scene.manager->GetObject());
    scene.Step();
    EXPECT_FLOAT_EQ(scene.Engine().Tweens().TimeScale(), 1.0f) << "nothing sets the speed any more";
    EXPECT_FLOAT_EQ(engine::Time::GameTimeScale(), 1.0f);
}

}  // namespace
}  // namespace IdleFramework
