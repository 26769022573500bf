/*
 * Runs routines inside a complete Engine instead of a bare scheduler. A component starts a routine
 * from its Start hook, and the routine writes the engine's frame count into a record owned by the
 * test, before and after its wait. The difference between the two gives the length of the wait in
 * frames. The record also shares a pointer with the routine, whose use count tells whether the
 * suspended coroutine still exists.
 */
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "engine/routines/StartRoutine.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

namespace engine::testing {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

enum class WaitKind { NextFrame, GameSeconds, RealSeconds };

// Started from a component's first-frame hook, as game code does; notes the frame counts at both ends.
struct WaitRecord {
    WaitKind kind = WaitKind::NextFrame;
    float seconds = 0.0f;
    int64_t begunInFrame = -1;
    int64_t resumedInFrame = -1;
    // The record holds one reference and the coroutine's copy a second, so the use count falls
    // from 2 to 1 when the coroutine frame is freed.
    std::shared_ptr<int> heldByFrame = std::make_shared<int>(0);
};

// The pointer is taken by value because a coroutine keeps its parameters in its frame; the body
// has no use for it. The record is a reference and must outlive the routine.
Routine RecordWait(WaitRecord& record, [[maybe_unused]] std::shared_ptr<int> heldByFrame) {
    record.begunInFrame = Time::FrameCount();
    switch (record.kind) {
        case WaitKind::NextFrame:
            co_await NextFrame();
            break;
        case WaitKind::GameSeconds:
            co_await WaitForSeconds(record.seconds);
            break;
        case WaitKind::RealSeconds:
            co_await WaitForSecondsRealtime(record.seconds);
            break;
    }
    record.resumedInFrame = Time::FrameCount();
}

class WaitOnStart : public Component {
public:
    explicit WaitOnStart(WaitRecord& record) : record_(record) {}

protected:
    void Start() override { StartRoutine(*this, RecordWait(record_, record_.heldByFrame)); }

private:
    WaitRecord& record_;
};

struct EngineWaitCase {
    std::string name;
    WaitKind kind;
    float seconds;
    float gameTimeScale;
    int64_t framesLater;
};

void PrintTo(const EngineWaitCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class EngineWaitTest : public ::testing::TestWithParam<EngineWaitCase> {};

TEST_P(EngineWaitTest, WaitStartedByAComponentCountsFromTheNextFrame) {
    const EngineWaitCase& wait = GetParam();
    Engine engine;
    engine.GetClock().SetGameTimeScale(wait.gameTimeScale);
    // Only the kind and the length are given; both frame numbers keep their default of -1.
    WaitRecord record{wait.kind, wait.seconds};
    engine.GetWorld().CreateObject("regrowing tree").AddComponent<WaitOnStart>(record);
    for (int i = 0; i < 90; ++i)
        engine.Step(kFrameTime);
    // Without this check a routine that never started would give -1 minus -1, a misleading wait of
    // 0 frames.
    ASSERT_GE(record.begunInFrame, 1);
    EXPECT_EQ(record.resumedInFrame - record.begunInFrame, wait.framesLater);
}

// The frame in which the routine starts adds nothing to its wait: a game second at tenfold speed
// needs the 6 frames after it, a real second 60.
INSTANTIATE_TEST_SUITE_P(
    SixtyFramesPerSecond, EngineWaitTest,
    ::testing::Values(EngineWaitCase{"NextFrame", WaitKind::NextFrame, 0.0f, 1.0f, 1},
                      EngineWaitCase{"GameTenth", WaitKind::GameSeconds, 0.1f, 1.0f, 6},
                      EngineWaitCase{"GameSecondAtTenfoldSpeed", WaitKind::GameSeconds, 1.0f, 10.0f, 6},
                      EngineWaitCase{"RealSecondAtTenfoldSpeed", WaitKind::RealSeconds, 1.0f, 10.0f, 60}),
    [](const ::testing::TestParamInfo<EngineWaitCase>& info) { return info.param.name; });

TEST(RoutinesInEngine, DestroyingTheObjectFreesItsRoutineWithoutResumingIt) {
    Engine engine;
    WaitRecord record{WaitKind::GameSeconds, 0.5f};
    SceneObject& tree = engine.GetWorld().CreateObject("tree");
    tree.AddComponent<WaitOnStart>(record);
    // One step is enough for the component's Start to run and leave the routine suspended in its
    // wait.
    engine.Step(kFrameTime);
    ASSERT_GE(record.begunInFrame, 1);
    EXPECT_EQ(record.heldByFrame.use_count(), 2);

    engine.GetWorld().Destroy(tree);
    // Sixty frames are a full second, twice the wait, so a routine that had survived its object
    // would have resumed by now.
    for (int i = 0; i < 60; ++i)
        engine.Step(kFrameTime);
    EXPECT_EQ(record.resumedInFrame, -1);
    EXPECT_EQ(record.heldByFrame.use_count(), 1);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
