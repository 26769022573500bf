/*
 * Draws one frame in layers: the scene and the interface's draw list go through the renderer
 * together, then an optional callback paints on top.
 */
#include "app/GameView.h"

namespace crownfield {

bool GameView::Initialize(std::string& error) {
    if (renderer_.Initialize())
        return true;
    error = "the renderer's shaders do not compile on this OpenGL (see the log)";
    return false;
}

void GameView::Draw(engine::World& world, PixelSize drawable) {
    // Set first, so that the draw list built next uses this frame's size.
    ui_.SetScreenSize(static_cast<float>(drawable.width), static_cast<float>(drawable.height));
    ui_.BuildDrawList(overlay_);
    renderer_.Render(world, {drawable.width, drawable.height}, overlay_.Empty() ? nullptr : &overlay_);
    if (overdraw_)
        overdraw_(drawable);
}

std::vector<uint8_t> GameView::ReadPixels(PixelSize drawable) const {
    return renderer_.ReadPixels(drawable.width, drawable.height);
}

}  // namespace crownfield
