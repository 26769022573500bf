/*
 * Limits how many frames the GPU may lag behind: EndFrame() puts a fence after the frame's
 * commands, then waits for and deletes the oldest ones until at most framesInFlight_ remain, while
 * the destructor deletes the rest without waiting.
 */
#include "engine/render/GlFrameFence.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

namespace engine::render {

namespace {

// Waits for one fence in steps, so a driver that never signals cannot hang the caller for good.
constexpr GLuint64 kWaitStepNanoseconds = 1'000'000'000;
constexpr int kWaitSteps = 10;

void WaitFor(GLsync fence) {
    for (int step = 0; step < kWaitSteps; ++step) {
        const GLenum result = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitStepNanoseconds);
        // Signalled or failed, either of which ends the wait; ten timeouts, about ten seconds, end
        // it too.
        if (result != GL_TIMEOUT_EXPIRED)
            return;
    }
}

}  // namespace

GlFrameFence::GlFrameFence(size_t framesInFlight) : framesInFlight_(std::max<size_t>(framesInFlight, 1)) {
    fences_.reserve(framesInFlight_ + 1);
}

GlFrameFence::~GlFrameFence() {
    for (void* fence : fences_)
        glDeleteSync(static_cast<GLsync>(fence));
}

void GlFrameFence::EndFrame() {
    if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0))
        fences_.push_back(fence);
    while (fences_.size() > framesInFlight_) {
        auto oldest = static_cast<GLsync>(fences_.front());
        WaitFor(oldest);
        glDeleteSync(oldest);
        fences_.erase(fences_.begin());
    }
}

}  // namespace engine::render
