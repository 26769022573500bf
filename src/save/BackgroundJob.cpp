#include "save/BackgroundJob.h"

#include <exception>
#include <string>

#include "engine/platform/Log.h"

namespace crownfield {

BackgroundJob::BackgroundJob(std::function<void()> work)
    : thread_([this, work = std::move(work)] { Run(work); }) {}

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
