#include "save/BackgroundJob.h"

#include <exception>
#include <string>

#include "engine/platform/Log.h"

namespace crownfield {

// A browser page built without threads runs the work at once, on its one thread; what the work hands
// back still goes through the main-thread task queue, as from a thread.
BackgroundJob::BackgroundJob(std::function<void()> work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    Run(work);
#else
    thread_ = std::thread([this, work = std::move(work)] { Run(work); });
#endif
}

BackgroundJob::~BackgroundJob() {
    Join();
}

void BackgroundJob::Join() {
    std::lock_guard lock(joinMutex_);
    if (!thread_.joinable() || thread_.get_id() == std::this_thread::get_id())
        return;
    thread_.join();
}

void BackgroundJob::Run(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[TaskController] a background task failed: ") + error.what());
    } catch (...) {
        engine::Log::Error("[TaskController] a background task failed");
    }
    finished_.store(true, std::memory_order_release);
}

}  // namespace crownfield
