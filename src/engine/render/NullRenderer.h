#pragma once

#include <cstdint>

#include "engine/render/Renderer.h"

namespace engine::render {

// Draws nothing; counts the frames it was asked for. For headless runs and tests.
class NullRenderer : public Renderer {
public:
    void Render(World& /*world*/, const RenderTarget& target, const OverlayDrawList* /*overlay*/) override {
        ++frameCount_;
        lastTarget_ = target;
    }
    int64_t GetFrameCount() const { return frameCount_; }
    const RenderTarget& GetLastTarget() const { return lastTarget_; }

private:
    int64_t frameCount_ = 0;
    RenderTarget lastTarget_;
};

}  // namespace engine::render
