#pragma once

#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

// 0xRRGGBB as a colour, the way icon painters write theirs.
constexpr Color HexColor(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// A filled region of an icon in unit coordinates (0,0 bottom left, 1,1 top right), with a bounding box
// that lets the painter skip the pixels it cannot touch.
struct IconShape {
    std::function<bool(Vector2)> contains;
    Rect bounds;

    static IconShape Circle(Vector2 centre, float radius);
    static IconShape Ring(Vector2 centre, float outerRadius, float innerRadius);
    static IconShape Box(Vector2 centre, Vector2 halfSize, float degrees = 0.0f);
    static IconShape RoundedBox(Vector2 centre, Vector2 halfSize, float cornerRadius, float degrees = 0.0f);
    // Any simple polygon, points in order (even-odd rule).
    static IconShape Polygon(std::vector<Vector2> points);
    // A stroke of the given thickness with round ends.
    static IconShape Segment(Vector2 from, Vector2 to, float thickness);
    static IconShape Star(Vector2 centre, int points, float outerRadius, float innerRadius,
                          float degrees = 90.0f);
    // Inside `shape` but not inside `hole`.
    static IconShape Minus(IconShape shape, IconShape hole);
    static IconShape Union(IconShape a, IconShape b);
};

// Paints icons from vector shapes into a small RGBA picture, antialiased by supersampling each pixel.
class IconPainter {
public:
    explicit IconPainter(int size);

    // Composites `color` over the picture wherever `shape` covers it.
    void Fill(const IconShape& shape, const Color& color);
    // Row-major RGBA8 with the first row at the top, like every picture in the texture store.
    render::Image ToImage() const;
    int Size() const { return size_; }

private:
    static constexpr int kSubsamples = 4;

    int size_;
    std::vector<Color> pixels_;  // rows from the bottom, straight alpha
};

}  // namespace engine::ui
