/*
 * Runs the task controller as a component of a stepped engine, so its queued tasks run in the
 * engine's frames and not by a direct call. Work goes to a background thread, hands a task back to
 * the queue, and that task runs on the main thread in the next frame.
 */
#include "save/TaskController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "support/FrameStepping.h"

namespace crownfield {
namespace {

class TaskControllerTest : public ::testing::Test {
protected:
    void Step(int frames = 1) { support::StepFrames(engine_, frames); }

    engine::Engine engine_;
    // Declared after the engine because its initialiser needs the engine's world, and members are
    // initialised in the order of declaration.
    TaskController& tasks_ = engine_.GetWorld().CreateObject("Tasks").AddComponent<TaskController>();
};

TEST_F(TaskControllerTest, BackgroundWorkHandsItsResultBackToTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::string result;
    bool resultOnMainThread = false;
    auto job = tasks_.RunOnBackground([&] {
        std::string text = "serialised";
        tasks_.RunOnMainThread([&, text] {
            result = text;
            resultOnMainThread = std::this_thread::get_id() == mainThread;
        });
    });
    // After the join the task is surely queued, yet the result is still empty: only a frame runs
    // it.
    job->Join();
    EXPECT_EQ(result, "");
    Step();
    EXPECT_EQ(result, "serialised");
    EXPECT_TRUE(resultOnMainThread);
}

TEST_F(TaskControllerTest, QueuedTasksRunInTheFramesTheyAskFor) {
    std::vector<int> frames;
    int frame = 0;
    // Skipping two frames means frame 3, although this task was queued first.
    tasks_.RunOnMainThread([&] { frames.push_back(frame); }, 2);
    tasks_.RunOnMainThread([&] { frames.push_back(frame); });
    for (frame = 1; frame <= 4; ++frame)
        Step();
    EXPECT_EQ(frames, (std::vector<int>{1, 3}));
}

TEST_F(TaskControllerTest, ItsDestructionWaitsForItsBackgroundWork) {
    std::atomic<bool> release{false};
    bool finished = false;
    tasks_.RunOnBackground([&] {
        while (!release)
            std::this_thread::yield();
        finished = true;
    });
    std::thread releaser([&] { release = true; });
    // From the end of the next step on, tasks_ refers to a destroyed component and must not be
    // used.
    engine_.GetWorld().Destroy(tasks_.GetObject());
    Step();  // the controller goes at the end of this frame
    EXPECT_TRUE(finished);
    releaser.join();
}

}  // namespace
}  // namespace crownfield
