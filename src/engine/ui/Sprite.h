#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

// A picture for an image: a texture and the part of it to show. The uv rectangle follows the
// texture's rows: (x, y) is its top-left corner with v growing downwards, as the atlas images store it.
struct Sprite {
    render::TextureId texture = 0;  // 0: no picture, the image is a flat colour
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    Vector2 pixelSize{};  // the picture's own size, for preferred sizes and aspect

    bool IsSet() const { return texture != 0; }
    // The uv at a point of the sprite given in normalised coordinates (0,0 bottom left, 1,1 top right).
    Vector2 UvAt(Vector2 normalized) const {
        return {uv.x + uv.width * normalized.x, uv.y + uv.height * (1.0f - normalized.y)};
    }
    bool operator==(const Sprite&) const = default;
};

}  // namespace engine::ui
