#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::render {

struct RenderFrame;
class TextureStore;

// Draws with OpenGL 3.3 core (or OpenGL ES 3.0: the shaders use nothing beyond ES 3.0 GLSL) into the
// framebuffer bound when Render is called, in the context current then; the frontend makes both.
// Solid meshes lit by the directional light and ambient, blended meshes back to front after them,
// camera-facing quads, then the overlay with alpha blending and its clip rectangles.
// Before the screen's picture, every active texture camera (Camera::SetTargetTexture) draws into its
// render texture, which the screen's overlay and billboards then show; the framebuffer bound at the
// call is bound again for the screen.
// Textures come from the store set here, else the rendered world's, else a private one; uv v = 0 is
// an image's top row. Create, use and destroy it with the same context current.
class GlRenderer : public Renderer {
public:
    enum class ShaderDialect { Desktop330, Es300 };

    explicit GlRenderer(ShaderDialect dialect = ShaderDialect::Desktop330);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders; Render does it on first use. False (with a log line) when they fail.
    bool Initialize();

    void SetTextureStore(TextureStore* store) { store_ = store; }

    void Render(World& world, const RenderTarget& target, const OverlayDrawList* overlay) override;
    void Draw(const RenderFrame& frame, const OverlayDrawList* overlay);

    // The bound framebuffer's pixels from (0, 0): RGBA, rows from the top.
    std::vector<uint8_t> ReadPixels(int width, int height) const;

    struct Stats {
        int meshDraws = 0;
        int billboardQuads = 0;
        int overlayBatches = 0;
        int textureCameraDraws = 0;  // pictures drawn into render textures before the screen's
    };
    const Stats& GetLastStats() const { return stats_; }
    int64_t GetFrameCount() const { return frameCount_; }

private:
    struct Gpu;
    void DrawPicture(const RenderFrame& frame, const OverlayDrawList* overlay, Stats& stats);
    // The store set here, else `world`'s (when given), else the private one.
    TextureStore& ActiveStore(const World* world);

    std::unique_ptr<Gpu> gpu_;
    TextureStore* store_ = nullptr;
    std::unique_ptr<TextureStore> ownStore_;
    Stats stats_;
    int64_t frameCount_ = 0;
};

}  // namespace engine::render
