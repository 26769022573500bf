#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderComponent.h"

namespace engine::render {

class Font;

// Text standing in the world at its object's position (plus an offset), centred there and turned to
// face the camera: prices over plots, damage numbers. Its size is in world units so it shrinks with
// distance like the things it labels.
class WorldLabel : public RenderComponent {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    // Height of one line of text in world units.
    float GetLineHeight() const { return lineHeight_; }
    void SetLineHeight(float worldUnits) { lineHeight_ = worldUnits; }
    const Vector3& GetOffset() const { return offset_; }
    void SetOffset(const Vector3& offset) { offset_ = offset; }
    // Drawn over everything, ignoring depth.
    bool IsOnTop() const { return onTop_; }
    void SetOnTop(bool onTop) { onTop_ = onTop; }
    // nullptr uses Font::Default().
    void SetFont(Font* font) { font_ = font; }

    void Gather(RenderFrame& frame) const override;

private:
    std::string text_;
    Color color_ = Color::White();
    float lineHeight_ = 0.6f;
    Vector3 offset_;
    bool onTop_ = false;
    Font* font_ = nullptr;
};

}  // namespace engine::render
