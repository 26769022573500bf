#pragma once

#include <cstddef>
#include <vector>

namespace engine::render {

// Keeps the GL driver from running ahead of the frames it is given. After each frame's last command (its
// swap) a fence goes into the command stream, and the frame waits for the fence of `framesInFlight`
// frames before. A threaded software driver (Mesa's, on a machine without a GPU) otherwise takes frames
// faster than it draws them and queues them, with their memory, for as long as frames keep coming; with
// the fence, memory stays flat however many frames run, and the time of a frame is the time to draw it.
// Make, use and destroy it with the context current.
class GlFrameFence {
public:
    explicit GlFrameFence(size_t framesInFlight = 1);
    ~GlFrameFence();
    GlFrameFence(const GlFrameFence&) = delete;
    GlFrameFence& operator=(const GlFrameFence&) = delete;

    // Call once the frame is submitted; returns when at most `framesInFlight` frames are still being drawn.
    void EndFrame();

private:
    size_t framesInFlight_;
    std::vector<void*> fences_;  // GLsync handles, oldest first
};

}  // namespace engine::render
