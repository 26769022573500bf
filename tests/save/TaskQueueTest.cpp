/*
 * Drives the task queue by hand, one RunActions call standing for one frame, and then checks the
 * background job that feeds it from other threads. Tasks wait out their frame skip, run in arrival
 * order on the thread that calls RunActions, and leave the queue once they succeed. The job tests
 * cover the two ways its work can end: normally, with the destructor waiting, and by an exception.
 */
#include "save/TaskQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "save/BackgroundJob.h"

namespace crownfield {
namespace {

// The pass (1 = the first RunActions after queueing) in which a task queued with `framesSkip` runs.
int PassThatRuns(int framesSkip) {
    TaskQueue queue;
    int ranInPass = 0;
    int pass = 0;
    queue.RunOnMainThread([&] { ranInPass = pass; }, framesSkip);
    // The limit ends the loop for a task that never runs. The result is then 0, which matches no
    // expected pass.
    while (ranInPass == 0 && pass < 10) {
        ++pass;
        queue.RunActions();
    }
    return ranInPass;
}

TEST(TaskQueue, AFrameSkipOfNRunsInPassNPlusOne) {
    // A negative skip counts as none, so -3 runs in the first pass just as 0 does.
    const struct {
        int framesSkip;
        int pass;
    } cases[] = {{-3, 1}, {0, 1}, {1, 2}, {2, 3}, {5, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(PassThatRuns(c.framesSkip), c.pass) << "frames to skip " << c.framesSkip;
}

TEST(TaskQueue, TasksRunInArrivalOrderOnceEach) {
    TaskQueue queue;
    std::vector<std::string> ran;
    // Queued first but skipping one pass, so "a" and "b" overtake it. The third pass below shows
    // that a finished task does not run again.
    queue.RunOnMainThread([&] { ran.push_back("later"); }, 1);
    queue.RunOnMainThread([&] { ran.push_back("a"); });
    queue.RunOnMainThread([&] { ran.push_back("b"); });
    queue.RunActions();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    queue.RunActions();
    queue.RunActions();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "later"}));
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST(TaskQueue, AFailingTaskIsRetriedNextPassWhileTheOthersGoOn) {
    TaskQueue queue;
    std::vector<std::string> ran;
    int attempts = 0;
    queue.RunOnMainThread([&] {
        // Noted before the throw, so failed attempts show up too: two fail, the third succeeds,
        // and the fourth pass finds nothing left to run. "after" appears once, in the first pass,
        // because the failure does not hold it back.
        ran.push_back("flaky");
        if (++attempts < 3)
            throw std::runtime_error("disk busy");
    });
    queue.RunOnMainThread([&] { ran.push_back("after"); });
    queue.RunActions();
    EXPECT_EQ(ran, (std::vector<std::string>{"flaky", "after"}));
    queue.RunActions();
    queue.RunActions();
    queue.RunActions();
    EXPECT_EQ(ran, (std::vector<std::string>{"flaky", "after", "flaky", "flaky"}));
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST(TaskQueue, ATaskQueuedByARunningTaskIsSeenInTheSamePass) {
    TaskQueue queue;
    std::vector<std::string> ran;
    queue.RunOnMainThread([&] {
        ran.push_back("outer");
        queue.RunOnMainThread([&] { ran.push_back("now"); }, 0);
        // The pass in progress uses up the one skip, so this runs in the very next pass.
        queue.RunOnMainThread([&] { ran.push_back("next frame"); }, 1);
        queue.RunActions();  // a nested pass does nothing
    });
    queue.RunActions();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "now"}));
    queue.RunActions();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "now", "next frame"}));
}

TEST(TaskQueue, WorkQueuedFromManyThreadsRunsOnTheMainThreadExactlyOnce) {
    TaskQueue queue;
    constexpr int kThreads = 8;
    constexpr int kTasksPerThread = 200;
    int ran = 0;  // touched only by the tasks, on this thread
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> ranElsewhere{false};
    std::vector<std::unique_ptr<BackgroundJob>> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.push_back(std::make_unique<BackgroundJob>([&] {
            for (int i = 0; i < kTasksPerThread; ++i) {
                queue.RunOnMainThread([&] {
                    // Would be true on a foreign thread, hence the atomic flag; the plain counter
                    // relies on this never happening.
                    if (std::this_thread::get_id() != mainThread)
                        ranElsewhere = true;
                    ++ran;
                });
            }
        }));
    }
    // Passes run while the producers still queue.
    while (!std::all_of(producers.begin(), producers.end(), [](const auto& p) { return p->IsFinished(); })) {
        queue.RunActions();
    }
    for (auto& producer : producers)
        producer->Join();
    // A producer may queue its last tasks after the final pass of the loop above and finish before
    // the loop checks it. Once the joins are done nothing more can arrive, so this pass completes
    // the 8 * 200 = 1600 tasks.
    queue.RunActions();
    EXPECT_EQ(ran, kThreads * kTasksPerThread);
    EXPECT_FALSE(ranElsewhere);
}

TEST(BackgroundJob, TheLastHolderWaitsForTheWork) {
    std::atomic<bool> release{false};
    bool finished = false;
    // Declared outside the block so that it outlives the job and can be joined afterwards;
    // destroying a thread that is still joinable ends the program.
    std::thread releaser;
    {
        BackgroundJob job([&] {
            while (!release)
                std::this_thread::yield();
            finished = true;
        });
        releaser = std::thread([&] { release = true; });
    }  // the job's destruction must wait for the work, or `finished` is read while written
    EXPECT_TRUE(finished);
    releaser.join();
}

TEST(BackgroundJob, AnExceptionEndsTheWorkWithoutTakingTheGameDown) {
    // An exception that leaves a thread's function ends the program, so the job has to catch it.
    // It must also count as finished, or a loop polling IsFinished would never end.
    BackgroundJob job([] { throw std::runtime_error("broken record"); });
    job.Join();
    EXPECT_TRUE(job.IsFinished());
}

}  // namespace
}  // namespace crownfield
