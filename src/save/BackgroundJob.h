#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace crownfield {

// One piece of work on a thread of its own (where there are no threads, as in a browser page built
// without them, it runs inside the constructor). Whoever holds the job can wait for it, and the last holder's
// destruction waits too, so the work never outlives what it reads. An exception thrown by the work is
// logged and ends it.
class BackgroundJob {
public:
    explicit BackgroundJob(std::function<void()> work);
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Waits until the work has ended; returns at once when it has, or when called from the job's own thread.
    void Join();
    bool IsFinished() const { return finished_.load(std::memory_order_acquire); }

private:
    void Run(const std::function<void()>& work);

    std::atomic<bool> finished_{false};
    std::mutex joinMutex_;
    std::thread thread_;
};

}  // namespace crownfield
