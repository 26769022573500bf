/*
 * Describes shapes as a point test plus a bounding rectangle, and rasterises them with smooth
 * edges. Shapes are combined by wrapping the tests of their parts, so a compound shape still
 * answers one question: is this point inside? Filling asks it at several points in each pixel the
 * bounds touch and blends the colour by the share that hit. The bounds must therefore enclose the
 * shape, or parts of it are never drawn. The canvas has its origin at the lower left and is turned
 * upside down when exported.
 */
#include "engine/ui/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui {

namespace {

// Turns counter-clockwise for positive angles, with y pointing up.
Vector2 Rotate(Vector2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

Rect SquareAround(Vector2 centre, float radius) {
    return {centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f};
}

// Needs at least one point, as the first one seeds both corners.
Rect BoundsOf(const std::vector<Vector2>& points) {
    Vector2 min = points.front(), max = points.front();
    for (Vector2 p : points) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return Rect::FromMinMax(min, max);
}

Rect UnionOf(const Rect& a, const Rect& b) {
    return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                            {std::max(a.XMax(), b.XMax()), std::max(a.YMax(), b.YMax())});
}

// Clamps before scaling so the result fits a byte, and rounds to the nearest step: 0.5 becomes
// 128.
uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

IconShape IconShape::Circle(Vector2 centre, float radius) {
    return {[=](Vector2 p) { return (p - centre).SqrMagnitude() <= radius * radius; },
            SquareAround(centre, radius)};
}

// A circle includes its edge, so the ring keeps its outer edge but not its inner one.
IconShape IconShape::Ring(Vector2 centre, float outerRadius, float innerRadius) {
    return Minus(Circle(centre, outerRadius), Circle(centre, innerRadius));
}

IconShape IconShape::Box(Vector2 centre, Vector2 halfSize, float degrees) {
    return RoundedBox(centre, halfSize, 0.0f, degrees);
}

IconShape IconShape::RoundedBox(Vector2 centre, Vector2 halfSize, float cornerRadius, float degrees) {
    float radians = Radians(degrees);
    // The half diagonal reaches the corners at any angle, so the square around it encloses the box
    // however it is turned.
    float reach = halfSize.Magnitude();
    return {[=](Vector2 p) {
                // The point is turned back instead of the box, which lets the rest of the test
                // treat the box as upright. Taking absolute values folds the four corners into
                // one.
                Vector2 local = Rotate(p - centre, -radians);
                // Measures how far the point lies beyond the box shrunk by the corner radius. With
                // half size 0.3 by 0.22 and radius 0.05, the point (0.28, 0.2) gives 0.03 on both
                // axes; 0.0018 is below 0.0025, so it is inside. The point (0.295, 0.215) gives
                // 0.045 twice, and 0.00405 falls outside the rounding.
                Vector2 q{std::fabs(local.x) - (halfSize.x - cornerRadius),
                          std::fabs(local.y) - (halfSize.y - cornerRadius)};
                if (q.x <= 0.0f && q.y <= 0.0f)
                    return true;
                Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
                return q.x <= cornerRadius && q.y <= cornerRadius &&
                       outside.SqrMagnitude() <= cornerRadius * cornerRadius;
            },
            SquareAround(centre, reach)};
}

IconShape IconShape::Polygon(std::vector<Vector2> points) {
    // Taken before the points are moved into the test, which leaves the parameter without them.
    Rect bounds = BoundsOf(points);
    return {[points = std::move(points)](Vector2 p) {
                bool inside = false;
                // Counts how many edges a ray going right from the point crosses; an odd count
                // means inside. j trails i by one and starts at the last point, which closes the
                // outline.
                for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                    const Vector2& a = points[i];
                    const Vector2& b = points[j];
                    // An edge counts only when its ends lie on different sides of the point's
                    // height. This skips level edges, which would divide by zero, and counts a
                    // corner shared by two edges consistently.
                    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                        inside = !inside;
                }
                return inside;
            },
            bounds};
}

IconShape IconShape::Segment(Vector2 from, Vector2 to, float thickness) {
    float radius = thickness * 0.5f;
    Rect bounds = BoundsOf({from, to});
    bounds = {bounds.x - radius, bounds.y - radius, bounds.width + thickness, bounds.height + thickness};
    return {[=](Vector2 p) {
                Vector2 along = to - from;
                float lengthSquared = along.SqrMagnitude();
                // Finds the nearest place on the line as a fraction of its length. Clamping it to
                // the two ends gives round caps, and a segment of zero length becomes a disc.
                float t = lengthSquared > 0.0f
                              ? std::clamp(Vector2::Dot(p - from, along) / lengthSquared, 0.0f, 1.0f)
                              : 0.0f;
                return (p - (from + along * t)).SqrMagnitude() <= radius * radius;
            },
            bounds};
}

IconShape IconShape::Star(Vector2 centre, int points, float outerRadius, float innerRadius, float degrees) {
    std::vector<Vector2> outline;
    // Outer and inner corners alternate at equal angles: 5 points give 10 corners, 36 degrees
    // apart. The first outer corner lies in the direction of the given angle.
    for (int i = 0; i < points * 2; ++i) {
        float angle =
            Radians(degrees) + std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
        float radius = i % 2 == 0 ? outerRadius : innerRadius;
        outline.push_back(centre + Vector2{std::cos(angle), std::sin(angle)} * radius);
    }
    return Polygon(std::move(outline));
}

IconShape IconShape::Minus(IconShape shape, IconShape hole) {
    // Cutting can only shrink a shape, so its own bounds still enclose the result and the hole's
    // are not needed.
    Rect bounds = shape.bounds;
    return {[shape = std::move(shape.contains), hole = std::move(hole.contains)](Vector2 p) {
                return shape(p) && !hole(p);
            },
            bounds};
}

IconShape IconShape::Union(IconShape a, IconShape b) {
    Rect bounds = UnionOf(a.bounds, b.bounds);
    return {[a = std::move(a.contains), b = std::move(b.contains)](Vector2 p) { return a(p) || b(p); },
            bounds};
}

IconPainter::IconPainter(int size) : size_(size), pixels_(static_cast<size_t>(size * size), Color::Clear()) {}

void IconPainter::Fill(const IconShape& shape, const Color& color) {
    float pixel = 1.0f / static_cast<float>(size_);
    // The bounds are widened to whole pixels and then cut to the canvas, so a shape may reach past
    // the edge and one wholly outside draws nothing.
    int xMin = std::max(0, static_cast<int>(std::floor(shape.bounds.x / pixel)));
    int yMin = std::max(0, static_cast<int>(std::floor(shape.bounds.y / pixel)));
    int xMax = std::min(size_ - 1, static_cast<int>(std::ceil(shape.bounds.XMax() / pixel)));
    int yMax = std::min(size_ - 1, static_cast<int>(std::ceil(shape.bounds.YMax() / pixel)));
    for (int y = yMin; y <= yMax; ++y) {
        for (int x = xMin; x <= xMax; ++x) {
            int covered = 0;
            for (int sy = 0; sy < kSubsamples; ++sy) {
                for (int sx = 0; sx < kSubsamples; ++sx) {
                    // Samples sit at the centres of a regular grid within the pixel, converted to
                    // the unit square the shapes use.
                    Vector2 sample{
                        (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSubsamples) * pixel,
                        (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSubsamples) * pixel};
                    covered += shape.contains(sample) ? 1 : 0;
                }
            }
            if (covered == 0)
                continue;
            // Coverage scales the opacity: an opaque colour hitting half of a pixel's samples is
            // blended at 0.5.
            float sourceAlpha = color.a * static_cast<float>(covered) / (kSubsamples * kSubsamples);
            Color& destination = pixels_[static_cast<size_t>(y * size_ + x)];
            float outAlpha = sourceAlpha + destination.a * (1.0f - sourceAlpha);
            // Colours are stored without being multiplied by alpha, so the weighted sum is divided
            // by the new alpha. White at 0.5 over black at 0.5 gives an alpha of 0.75 and a
            // brightness of 0.5 / 0.75, about 0.67.
            auto blend = [&](float source, float dest) {
                return (source * sourceAlpha + dest * destination.a * (1.0f - sourceAlpha)) / outAlpha;
            };
            destination = {blend(color.r, destination.r), blend(color.g, destination.g),
                           blend(color.b, destination.b), outAlpha};
        }
    }
}

render::Image IconPainter::ToImage() const {
    render::Image image;
    image.width = size_;
    image.height = size_;
    image.rgba.resize(static_cast<size_t>(size_ * size_ * 4));
    for (int row = 0; row < size_; ++row) {
        // Image rows run from the top down while the canvas counts upwards, so row 0 takes the
        // highest y. Without this, icons would come out upside down.
        int y = size_ - 1 - row;
        for (int x = 0; x < size_; ++x) {
            const Color& pixel = pixels_[static_cast<size_t>(y * size_ + x)];
            uint8_t* out = &image.rgba[static_cast<size_t>((row * size_ + x) * 4)];
            out[0] = ToByte(pixel.r);
            out[1] = ToByte(pixel.g);
            out[2] = ToByte(pixel.b);
            out[3] = ToByte(pixel.a);
        }
    }
    return image;
}

}  // namespace engine::ui
