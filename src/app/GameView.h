#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/World.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/ui/UiSystem.h"

namespace crownfield {

// Draws the game into the current OpenGL context and its default framebuffer: the scene as the main
// camera sees it, then the interface on top. Make, use and destroy it with the context current.
class GameView {
public:
    explicit GameView(engine::ui::UiSystem& ui) : ui_(ui), renderer_(kShaderDialect) {}

    // Compiles the renderer's shaders; false with the reason when the context cannot run them.
    bool Initialize(std::string& error);

    // Also tells the interface the screen size, so its canvases cover the picture.
    void Draw(engine::World& world, PixelSize drawable);
    // Draws over the finished picture, each frame after the interface (the developer panel).
    using Overdraw = std::function<void(PixelSize drawable)>;
    void SetOverdraw(Overdraw overdraw) { overdraw_ = std::move(overdraw); }
    // The last drawn picture as RGBA, rows from the top.
    std::vector<uint8_t> ReadPixels(PixelSize drawable) const;

private:
    // The shaders' language of the context GlWindow makes: GLSL 3.30 on the desktop, GLSL ES 3.00 in
    // the browser.
#ifdef __EMSCRIPTEN__
    static constexpr auto kShaderDialect = engine::render::GlRenderer::ShaderDialect::Es300;
#else
    static constexpr auto kShaderDialect = engine::render::GlRenderer::ShaderDialect::Desktop330;
#endif

    engine::ui::UiSystem& ui_;
    engine::render::GlRenderer renderer_;
    engine::render::OverlayDrawList overlay_;
    Overdraw overdraw_;
};

}  // namespace crownfield
