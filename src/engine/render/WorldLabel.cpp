/*
 * Lays a label's text out in flat world-unit coordinates and adds one quad per glyph to the frame,
 * turned towards the camera.
 */
#include "engine/render/WorldLabel.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Font.h"

namespace engine::render {

void WorldLabel::Gather(RenderFrame& frame) const {
    Font* font = font_ != nullptr ? font_ : Font::Default();
    if (font == nullptr || text_.empty() || frame.textures == nullptr || lineHeight_ <= 0.0f)
        return;
    // Laid out directly in world units: one line is lineHeight_ tall.
    float size = lineHeight_ / font->LineHeight(1.0f);
    // If the font's line height at size 1 were 1.2, the default 0.6 label would be laid out at
    // size 0.5.
    TextLayout layout = font->Layout(text_, size);
    // Centre the block of lines on the anchor.
    Vector2 start{-layout.size.x * 0.5f, layout.size.y * 0.5f - font->Ascent(size)};
    Vector3 anchor = GetTransform().GetPosition() + offset_;
    TextureId atlas = font->Texture(*frame.textures);
    for (const GlyphQuad& quad : layout.quads) {
        Vector2 corners2d[4];
        Vector2 uvs[4];
        quad.Corners(start, corners2d, uvs);
        Vector3 corners[4];
        // Flat x runs along the camera's right and y along its up, which keeps the text upright on
        // screen.
        for (int i = 0; i < 4; ++i)
            corners[i] = anchor + frame.cameraRight * corners2d[i].x + frame.cameraUp * corners2d[i].y;
        frame.AddQuad(corners, uvs, color_, atlas, onTop_);
    }
}

}  // namespace engine::render
