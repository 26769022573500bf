/*
 * Checks when the scheduler runs, resumes, stops and frees coroutine routines. Small routines
 * write to a journal or count their resumes, so the tests can compare exactly what ran and in
 * which order. Many also hold a `shared_ptr` whose use count shows whether a coroutine frame is
 * still alive. `Start` runs a routine to its first wait, and each step afterwards is one pass over
 * those still running. The routines keep references to locals of the test, which must outlive
 * every resume.
 */
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RoutineTestFixture.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/platform/LogCapture.h"
#include "engine/routines/Routine.h"
#include "engine/routines/StartRoutine.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

// The name is taken by value so that the coroutine frame owns it; a reference to the caller's
// temporary would dangle after the first wait.
Routine RecordAroundOneFrame(std::string name, Journal& journal) {
    journal.push_back(name + " begins");
    co_await NextFrame();
    journal.push_back(name + " ends");
}

Routine RecordWithoutWaiting(Journal& journal) {
    // With no wait before the end, this whole body runs inside `Start`.
    journal.push_back("done");
    co_return;
}

TEST_F(RoutineTest, StartRunsTheRoutineAtOnceUpToItsFirstWait) {
    Journal journal;
    const RoutineHandle routine = Start(RecordAroundOneFrame("pay", journal));
    EXPECT_EQ(journal, (Journal{"pay begins"}));
    EXPECT_TRUE(routine.IsRunning());

    Step();
    EXPECT_EQ(journal, (Journal{"pay begins", "pay ends"}));
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(scheduler_.RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineWithoutWaitsEndsInsideStart) {
    Journal journal;
    const RoutineHandle routine = Start(RecordWithoutWaiting(journal));
    EXPECT_EQ(journal, (Journal{"done"}));
    EXPECT_FALSE(routine.IsRunning());
}

Routine RecordEveryFrame(std::string name, int frames, Journal& journal) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
        journal.push_back(name);
    }
}

// The first pass resumes all three and "b" ends in it. The other two keep their order in the next
// two passes, which gives a, b, c, a, c, a, c.
TEST_F(RoutineTest, ResumesInStartOrderAndKeepsItWhenOneEnds) {
    Journal journal;
    Start(RecordEveryFrame("a", 3, journal));
    Start(RecordEveryFrame("b", 1, journal));
    Start(RecordEveryFrame("c", 3, journal));
    StepFrames(3);
    EXPECT_EQ(journal, (Journal{"a", "b", "c", "a", "c", "a", "c"}));
}

// The frame number is a reference so that each resume reads the current value, not the one at the
// start.
Routine Child(const int& frame, Journal& journal) {
    journal.push_back("child begins at " + std::to_string(frame));
    co_await NextFrame();
    co_await NextFrame();
    journal.push_back("child ends at " + std::to_string(frame));
}

Routine Parent(const int& frame, Journal& journal) {
    journal.push_back("parent begins");
    co_await Child(frame, journal);
    journal.push_back("parent goes on at " + std::to_string(frame));
    co_await NextFrame();
    journal.push_back("parent ends at " + std::to_string(frame));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheAwaitingOneGoesOn) {
    Journal journal;
    const RoutineHandle routine = Start(Parent(frame_, journal));
    EXPECT_EQ(journal, (Journal{"parent begins", "child begins at 0"}));
    StepFrames(3);
    // The child begins at frame 0 within `Start` and waits twice, so it ends at 2. The parent goes
    // on in that same pass and needs one more wait to end at 3.
    EXPECT_EQ(journal, (Journal{"parent begins", "child begins at 0", "child ends at 2",
                                "parent goes on at 2", "parent ends at 3"}));
    EXPECT_FALSE(routine.IsRunning());
}

// The parameter is never read. Its copy lives in the coroutine frame, so the use count drops when
// that frame is freed.
Routine FailAfterOneFrame([[maybe_unused]] std::shared_ptr<int> heldByFrame) {
    co_await NextFrame();
    throw std::runtime_error("no gold left");
}

Routine CatchNestedFailure(std::shared_ptr<int> captured, std::string& caught) {
    try {
        // The exception leaves the nested routine on a later resume, long after this call was
        // made, and still has to arrive at this await.
        co_await FailAfterOneFrame(captured);
    } catch (const std::runtime_error& error) {
        caught = error.what();
    }
    // Keeps the parent alive for one more frame after the catch, so the test can tell its frame
    // from the nested one.
    co_await NextFrame();
    caught += " (recovered)";
}

TEST_F(RoutineTest, ExceptionEndingANestedRoutineRisesAtItsAwait) {
    auto captured = std::make_shared<int>(0);
    std::string caught;
    const RoutineHandle routine = Start(CatchNestedFailure(captured, caught));
    Step();
    EXPECT_EQ(caught, "no gold left");
    // One count is the test's own pointer and the other the parent's parameter. A nested frame
    // still alive would make it 3.
    EXPECT_EQ(captured.use_count(), 2) << "the failed nested frame is freed, the parent's is alive";
    Step();
    EXPECT_EQ(caught, "no gold left (recovered)");
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(captured.use_count(), 1);
}

Routine Increment(int& count) {
    ++count;
    co_return;
}

Routine AwaitManyNestedRoutines(int count, int& finished) {
    for (int i = 0; i < count; ++i)
        co_await Increment(finished);
}

// Each nested routine ends without waiting, so all 200000 finish within `Start`. If each return to
// the parent left a call on the stack, a loop this long would overflow it.
TEST_F(RoutineTest, ManyNestedRoutinesThatEndAtOnceDoNotGrowTheStack) {
    constexpr int kNestedRoutines = 200000;
    int finished = 0;
    Start(AwaitManyNestedRoutines(kNestedRoutines, finished));
    EXPECT_EQ(finished, kNestedRoutines);
}

Routine WaitFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        co_await NextFrame();
}

// The handle is copied into the frame, while the frame number is read by reference at the moment
// of resuming.
Routine AwaitRoutine(RoutineHandle other, const int& frame, int& resumedAt) {
    co_await other;
    resumedAt = frame;
}

TEST_F(RoutineTest, AwaitingAHandleResumesWhenThatRoutineEnds) {
    int resumedAt = -1;
    const RoutineHandle threeFrames = Start(WaitFrames(3));
    // Started after the routine it waits for, so it comes later in each pass and can notice the
    // end within pass 3 instead of one pass later.
    Start(AwaitRoutine(threeFrames, frame_, resumedAt));
    StepFrames(2);
    EXPECT_EQ(resumedAt, -1);
    Step();
    EXPECT_EQ(resumedAt, 3) << "the awaited routine runs first in the pass, so the waiter sees it end";

    int resumedOnEnded = -1;
    Start(AwaitRoutine(threeFrames, frame_, resumedOnEnded));
    // No step came in between, so the await went straight on within `Start` while the frame number
    // was still 3.
    EXPECT_EQ(resumedOnEnded, 3) << "an ended routine is not waited for";
}

TEST_F(RoutineTest, AwaitingAStoppedRoutineResumesInTheNextPass) {
    int resumedAt = -1;
    const RoutineHandle forever = Start(WaitFrames(1000));
    Start(AwaitRoutine(forever, frame_, resumedAt));
    Step();
    scheduler_.Stop(forever);
    Step();
    // The stop came after frame 1. Reading 2 shows that the waiter was resumed by the next step
    // and not from within `Stop`.
    EXPECT_EQ(resumedAt, 2);
}

// Never ends by itself, so only a stop, a dead owner or the scheduler's destruction can free the
// pointer it holds.
Routine HoldAndCount([[maybe_unused]] std::shared_ptr<int> heldByFrame, int& resumes) {
    for (;;) {
        co_await NextFrame();
        ++resumes;
    }
}

TEST_F(RoutineTest, StopFreesTheFrameAtOnceAndLeavesHandlesSafe) {
    auto captured = std::make_shared<int>(0);
    int resumes = 0;
    const RoutineHandle routine = Start(HoldAndCount(captured, resumes));
    const RoutineHandle copy = routine;
    Step();
    scheduler_.Stop(routine);
    // Checked before another step, so the frame must have been freed within `Stop` itself.
    EXPECT_EQ(captured.use_count(), 1);
    EXPECT_FALSE(copy.IsRunning());
    StepFrames(2);
    EXPECT_EQ(resumes, 1);

    // Stopping a routine twice, or stopping an empty handle, must do nothing.
    scheduler_.Stop(routine);
    scheduler_.Stop(RoutineHandle());
    EXPECT_FALSE(RoutineHandle().IsRunning());
}

// The victim is a reference because its handle is assigned only after this routine has started. A
// copy would still be the empty handle when the stop is made.
Routine StopAfterOneFrame(RoutineScheduler& scheduler, const RoutineHandle& victim) {
    co_await NextFrame();
    scheduler.Stop(victim);
}

TEST_F(RoutineTest, RoutineStopsALaterOneBeforeItIsResumedInTheSamePass) {
    auto captured = std::make_shared<int>(0);
    int resumes = 0;
    RoutineHandle victim;
    Start(StopAfterOneFrame(scheduler_, victim));
    // Started second, so in the coming pass the stopper runs before it and the victim is freed
    // without one resume.
    victim = Start(HoldAndCount(captured, resumes));
    Step();
    EXPECT_EQ(resumes, 0);
    EXPECT_EQ(captured.use_count(), 1);
}

// The kinds of await a stopped routine can reach. The last two could go on without waiting, so
// they show that the stop itself ends the routine.
enum class AwaitAfterStop { NextFrame, SatisfiedCondition, NestedRoutineWithoutWaits };

const char* AwaitName(AwaitAfterStop await) {
    switch (await) {
        case AwaitAfterStop::NextFrame:
            return "NextFrame";
        case AwaitAfterStop::SatisfiedCondition:
            return "SatisfiedCondition";
        case AwaitAfterStop::NestedRoutineWithoutWaits:
            return "NestedRoutineWithoutWaits";
    }
    // Reached only by a value that is none of the enumerators.
    return "Unknown";
}

// GoogleTest finds this by argument lookup and prints the name in its messages instead of raw
// bytes.
void PrintTo(AwaitAfterStop await, std::ostream* out) {
    *out << AwaitName(await);
}

struct StopScenario {
    AwaitAfterStop next;
    Journal journal;
    // Filled in once `Start` has returned, so the routine may read it only after its first wait.
    RoutineHandle self;
};

Routine StopItself(RoutineScheduler& scheduler, StopScenario& scenario,
                   [[maybe_unused]] std::shared_ptr<int> heldByFrame) {
    co_await NextFrame();
    // The routine is executing at this point, so its frame cannot be freed yet. The code up to the
    // next await still runs, and the frame goes when that await is reached.
    scheduler.Stop(scenario.self);
    scenario.journal.push_back("still runs up to the next await");
    switch (scenario.next) {
        case AwaitAfterStop::NextFrame:
            co_await NextFrame();
            break;
        case AwaitAfterStop::SatisfiedCondition:
            co_await WaitUntil([] { return true; });
            break;
        case AwaitAfterStop::NestedRoutineWithoutWaits:
            // The nested body must not run either: its "done" would appear in the same journal and
            // fail the comparison.
            co_await RecordWithoutWaiting(scenario.journal);
            break;
    }
    scenario.journal.push_back("went past the await");
}

class SelfStopTest : public RoutineTest, public ::testing::WithParamInterface<AwaitAfterStop> {};

// One step covers the stop, the remaining code and the release of the frame. The two further steps
// show that nothing resumes later.
TEST_P(SelfStopTest, RoutineThatStopsItselfEndsAtItsNextAwait) {
    auto captured = std::make_shared<int>(0);
    StopScenario scenario{GetParam(), {}, {}};
    scenario.self = Start(StopItself(scheduler_, scenario, captured));
    Step();
    EXPECT_EQ(scenario.journal, (Journal{"still runs up to the next await"}));
    EXPECT_FALSE(scenario.self.IsRunning());
    EXPECT_EQ(captured.use_count(), 1);
    StepFrames(2);
    EXPECT_EQ(scenario.journal.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfAwait, SelfStopTest,
                         ::testing::Values(AwaitAfterStop::NextFrame, AwaitAfterStop::SatisfiedCondition,
                                           AwaitAfterStop::NestedRoutineWithoutWaits),
                         [](const ::testing::TestParamInfo<AwaitAfterStop>& info) {
                             // Becomes part of the test's name, where GoogleTest accepts only
                             // letters, digits and underscores.
                             return std::string(AwaitName(info.param));
                         });

Routine StopOwnersRoutines(RoutineScheduler& scheduler, Lifetime owner, Journal& journal) {
    co_await NextFrame();
    // The tests start this routine under the same owner, so it stops itself too. It still writes
    // the next line, then ends at the await after it.
    scheduler.StopAll(owner);
    journal.push_back("stopper after StopAll");
    co_await NextFrame();
    journal.push_back("stopper resumed");
}

TEST_F(RoutineTest, StopAllFromInsideARoutineStopsEveryRoutineOfThatOwnerOnly) {
    LifetimeOwner otherOwner;
    auto captured = std::make_shared<int>(0);
    int earlierResumes = 0;
    int laterResumes = 0;
    int otherResumes = 0;
    Journal journal;
    Start(HoldAndCount(captured, earlierResumes));
    Start(StopOwnersRoutines(scheduler_, owner_.Get(), journal));
    Start(HoldAndCount(captured, laterResumes));
    // Started directly on the scheduler because this one needs an owner of its own, which the stop
    // must leave alone.
    scheduler_.Start(otherOwner.Get(), HoldAndCount(captured, otherResumes));

    Step();
    EXPECT_EQ(journal, (Journal{"stopper after StopAll"}));
    EXPECT_EQ(earlierResumes, 1) << "resumed before the stop in the same pass";
    EXPECT_EQ(laterResumes, 0);
    EXPECT_EQ(otherResumes, 1);
    // Three routines and the test held the pointer, making 4. Losing the two stopped ones leaves
    // 2.
    EXPECT_EQ(captured.use_count(), 2) << "only the other owner's routine still holds it";
    EXPECT_EQ(scheduler_.RunningCount(), 1u);

    StepFrames(2);
    EXPECT_EQ(journal.size(), 1u);
    // One resume in the pass with the stop and two in the steps after it.
    EXPECT_EQ(otherResumes, 3);
}

TEST_F(RoutineTest, RoutineOfADeadOwnerIsFreedWithoutBeingResumed) {
    auto captured = std::make_shared<int>(0);
    int resumes = 0;
    const RoutineHandle routine = Start(HoldAndCount(captured, resumes));
    Step();
    // The handle reports the end at once, before any step. The use count is checked only after the
    // next step, which has to free the frame without resuming it.
    owner_.End();
    EXPECT_FALSE(routine.IsRunning());
    Step();
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(captured.use_count(), 1);
}

TEST_F(RoutineTest, RoutineOfAnOwnerAlreadyDeadNeverRuns) {
    auto captured = std::make_shared<int>(0);
    Journal journal;
    int resumes = 0;
    owner_.End();
    // The empty journal also shows that calling a routine function runs none of its body; that is
    // left to `Start`, which refuses a dead owner and frees the frame.
    const RoutineHandle routine = Start(RecordAroundOneFrame("late", journal));
    Start(HoldAndCount(captured, resumes));
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(captured.use_count(), 1);
}

Routine EndOwnerThenWait(LifetimeOwner& owner, Journal& journal) {
    co_await NextFrame();
    owner.End();
    journal.push_back("owner ended");
    co_await NextFrame();
    journal.push_back("resumed without owner");
}

// The owner dies while its routine is running. The code up to the next await still completes, as
// "owner ended" shows, and nothing after it does.
TEST_F(RoutineTest, RoutineThatEndsItsOwnerIsNotResumedAgain) {
    Journal journal;
    Start(EndOwnerThenWait(owner_, journal));
    StepFrames(3);
    EXPECT_EQ(journal, (Journal{"owner ended"}));
    EXPECT_EQ(scheduler_.RunningCount(), 0u);
}

// Chooses whether the exception rises within `Start` or during a later pass, as both paths must
// catch it.
Routine ThrowLogicError(bool beforeFirstWait) {
    if (!beforeFirstWait)
        co_await NextFrame();
    throw std::logic_error("bad tile index");
}

Routine ThrowNonStandard() {
    co_await NextFrame();
    // An int has no `what()` to log, so the scheduler needs a separate message for this case.
    throw 42;
}

struct FailureCase {
    std::string name;
    // A function instead of a finished routine, so the test makes a new one when it runs and the
    // case itself can be copied.
    std::function<Routine()> makeRoutine;
    std::string expectedLog;
};

void PrintTo(const FailureCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class RoutineFailureTest : public RoutineTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RoutineFailureTest, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
    // Set up before the start because one of the cases already throws inside `Start`.
    LogCapture log;
    int bystanderResumes = 0;
    const RoutineHandle failing = Start(GetParam().makeRoutine());
    Start(HoldAndCount(std::make_shared<int>(0), bystanderResumes));
    StepFrames(2);
    EXPECT_FALSE(failing.IsRunning());
    // Two passes give two resumes, so the failure cost the bystander nothing, though it was
    // started after the failing routine.
    EXPECT_EQ(bystanderResumes, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().expectedLog));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RoutineFailureTest,
    ::testing::Values(FailureCase{"WhileStarting", [] { return ThrowLogicError(true); }, "bad tile index"},
                      FailureCase{"AfterAWait", [] { return ThrowLogicError(false); }, "bad tile index"},
                      FailureCase{"NotAStandardException", ThrowNonStandard, "unknown type"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Runs an action when the routine frame holding it is freed, as a routine's cleanup would.
class OnFree {
public:
    explicit OnFree(std::function<void()> action) : action_(std::move(action)) {}
    ~OnFree() {
        // Calling an empty `std::function` throws, and an exception leaving a destructor ends the
        // program.
        if (action_)
            action_();
    }
    // A copy would run the action a second time.
    OnFree(const OnFree&) = delete;
    OnFree& operator=(const OnFree&) = delete;

private:
    std::function<void()> action_;
};

Routine StartAnotherWhenFreed(RoutineScheduler& scheduler, Lifetime heirOwner, int& heirResumes) {
    // A local of the coroutine, so it is destroyed with the frame. The loop below never ends, so
    // that happens only when the routine is stopped or its scheduler goes away.
    OnFree startHeir([&scheduler, heirOwner, &heirResumes] {
        scheduler.Start(heirOwner, HoldAndCount(std::make_shared<int>(0), heirResumes));
    });
    for (;;)
        co_await NextFrame();
}

// Each of the eight frames freed by `StopAll` calls `Start` from its destructor, so the scheduler
// gains routines while it is still removing others. The new ones belong to another owner and must
// survive: eight are running, and one step resumes each once.
TEST_F(RoutineTest, RoutinesStartedWhileStoppingOthersRunNormally) {
    LifetimeOwner heirOwner;
    int heirResumes = 0;
    for (int i = 0; i < 8; ++i)
        Start(StartAnotherWhenFreed(scheduler_, heirOwner.Get(), heirResumes));
    scheduler_.StopAll(owner_.Get());
    EXPECT_EQ(scheduler_.RunningCount(), 8u);
    Step();
    EXPECT_EQ(heirResumes, 8);
}

TEST(RoutineSchedulerLifetime, DestroyingTheSchedulerFreesEveryFrame) {
    LifetimeOwner owner;
    auto captured = std::make_shared<int>(0);
    int resumes = 0;
    std::string caught;
    RoutineHandle nestedHolder;
    {
        RoutineScheduler scheduler;
        scheduler.Start(owner.Get(), HoldAndCount(captured, resumes));
        nestedHolder = scheduler.Start(owner.Get(), CatchNestedFailure(captured, caught));
        // Freeing this frame calls `Start` on the scheduler while it is being destroyed, for an
        // owner that is still alive.
        scheduler.Start(owner.Get(), StartAnotherWhenFreed(scheduler, owner.Get(), resumes));
        // The test's own pointer is the fourth count. The nested frame already exists because
        // `Start` ran the parent into its await.
        EXPECT_EQ(captured.use_count(), 4) << "one routine frame and a parent and nested frame hold it";
    }
    EXPECT_EQ(captured.use_count(), 1);
    // The handle outlives its scheduler and must still answer.
    EXPECT_FALSE(nestedHolder.IsRunning());
}

class Probe : public Component {};

TEST_F(RoutineTest, StartRoutineRunsOnTheSchedulerOfTheComponentsWorldOwnedByTheComponent) {
    World world;
    Probe& probe = world.CreateObject("probe").AddComponent<Probe>();
    Journal journal;
    // Held in an optional so that the test can withdraw the scheduler from the world part way
    // through.
    std::optional<ServiceRegistration> registration = world.GetServices().Provide(scheduler_);
    const RoutineHandle routine = StartRoutine(probe, RecordAroundOneFrame("probe", journal));
    EXPECT_TRUE(routine.IsRunning());
    // Stopping by the probe's lifetime ends the routine, which shows that `StartRoutine` made the
    // component its owner.
    scheduler_.StopAll(probe.GetLifetime());
    EXPECT_FALSE(routine.IsRunning());
    registration.reset();

    LogCapture log;
    // The world no longer offers a scheduler, so the routine is dropped without running and the
    // handle is not running.
    const RoutineHandle dropped = StartRoutine(probe, RecordAroundOneFrame("dropped", journal));
    EXPECT_FALSE(dropped.IsRunning());
    Probe loose;  // on no object, so in no world
    EXPECT_FALSE(StartRoutine(loose, RecordAroundOneFrame("loose", journal)).IsRunning());
    EXPECT_EQ(journal, (Journal{"probe begins"}));
    // One warning for the probe whose world has no scheduler and one for the component without a
    // world.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no routine scheduler"));
}

}  // namespace
}  // namespace engine::testing
