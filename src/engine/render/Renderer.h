#pragma once

namespace engine {
class World;
}

namespace engine::render {

class OverlayDrawList;

// The picture being drawn into, in pixels.
struct RenderTarget {
    int width = 0;
    int height = 0;
};

// Draws the world as its main camera sees it, then the interface overlay (when given) on top.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(World& world, const RenderTarget& target, const OverlayDrawList* overlay) = 0;
};

}  // namespace engine::render
