#pragma once

#include <exception>
#include <utility>

#include "engine/routines/RoutineWait.h"

namespace engine::detail {

// The wait a sleeping routine is parked on, as the scheduler polls it.
class PendingWait {
public:
    // True when the routine should be resumed in this pass.
    virtual bool Update(const FrameTimes& frame) = 0;

    // The wait threw while polled: the routine is resumed and the exception rises at its co_await.
    void Fail(std::exception_ptr error) { error_ = std::move(error); }

protected:
    ~PendingWait() = default;

    void RethrowIfFailed() {
        if (error_)
            std::rethrow_exception(std::exchange(error_, nullptr));
    }

private:
    std::exception_ptr error_;
};

}  // namespace engine::detail
