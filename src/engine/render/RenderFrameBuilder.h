#pragma once

#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"

namespace engine {
class World;
}

namespace engine::render {

class Camera;

// Gathers one frame from the world: the main camera (told the target's size), the main light, and the
// drawing of every active and enabled render component of the loaded scenes. Without a camera the
// frame has only its clear colour.
RenderFrame BuildRenderFrame(World& world, const RenderTarget& target, TextureStore* textures);
// The same as `camera` sees it, whatever camera the world's main one is.
RenderFrame BuildRenderFrame(World& world, Camera& camera, const RenderTarget& target,
                             TextureStore* textures);

}  // namespace engine::render
