#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Texture.h"

namespace engine::render {

// A picture standing in the world at its object's position (plus an offset), facing the camera:
// a marker over something ready to use, a lock over something closed. Size in world units.
class WorldIcon : public RenderComponent {
public:
    // A part of a texture; uvs with v = 0 at the texture's top row.
    void SetSprite(TextureId texture, Vector2 uvMin = {0.0f, 0.0f}, Vector2 uvMax = {1.0f, 1.0f}) {
        texture_ = texture;
        uvMin_ = uvMin;
        uvMax_ = uvMax;
    }
    TextureId GetTexture() const { return texture_; }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    Vector2 GetSize() const { return size_; }
    void SetSize(Vector2 worldSize) { size_ = worldSize; }
    const Vector3& GetOffset() const { return offset_; }
    void SetOffset(const Vector3& offset) { offset_ = offset; }
    bool IsOnTop() const { return onTop_; }
    void SetOnTop(bool onTop) { onTop_ = onTop; }

    void Gather(RenderFrame& frame) const override;

private:
    TextureId texture_ = kWhiteTexture;
    Vector2 uvMin_{0.0f, 0.0f};
    Vector2 uvMax_{1.0f, 1.0f};
    Color color_ = Color::White();
    Vector2 size_{1.0f, 1.0f};
    Vector3 offset_;
    bool onTop_ = false;
};

}  // namespace engine::render
