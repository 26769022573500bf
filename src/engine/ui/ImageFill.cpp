/*
 * Builds the filled part of an image as a polygon in the unit square. FillPolygon clamps the
 * amount and stops at zero before it picks a linear or a radial fill. Linear fills become a band
 * across the square, while radial fills start at the centre and then follow the square's edge in
 * sweep order.
 */
#include "engine/ui/ImageFill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr Vector2 kCentre{0.5f, 0.5f};

std::vector<Vector2> Band(float min, float max, bool horizontal) {
    if (horizontal)
        return {{min, 0.0f}, {max, 0.0f}, {max, 1.0f}, {min, 1.0f}};
    return {{0.0f, min}, {1.0f, min}, {1.0f, max}, {0.0f, max}};
}

std::vector<Vector2> LinearFill(const FillSettings& fill) {
    bool horizontal = fill.method == FillMethod::Horizontal;
    bool fromFarEnd = horizontal ? fill.origin == FillOrigin::Right : fill.origin == FillOrigin::Top;
    // An amount of 0.25 from the right gives the band from 0.75 to 1, and from the left the band
    // from 0 to 0.25.
    return fromFarEnd ? Band(1.0f - fill.amount, 1.0f, horizontal) : Band(0.0f, fill.amount, horizontal);
}

float StartAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Right:
            return 0.0f;
        case FillOrigin::Top:
            return std::numbers::pi_v<float> * 0.5f;
        case FillOrigin::Left:
            return std::numbers::pi_v<float>;
        case FillOrigin::Bottom:
            return -std::numbers::pi_v<float> * 0.5f;
    }
    return 0.0f;
}

// Where a ray from the centre at `angle` leaves the unit square.
Vector2 OnSquareEdge(float angle) {
    Vector2 direction{std::cos(angle), std::sin(angle)};
    // Scaling by the larger component puts that coordinate on the border. At 45 degrees both are
    // about 0.707, so reach is about 0.707 and the point is the corner (1,1).
    float reach = 0.5f / std::max(std::fabs(direction.x), std::fabs(direction.y));
    return kCentre + direction * reach;
}

float WrapPositive(float angle) {
    // std::fmod keeps the sign of the angle, so a quarter turn backwards needs a full turn added
    // to become three quarters forwards.
    float wrapped = std::fmod(angle, kTwoPi);
    return wrapped < 0.0f ? wrapped + kTwoPi : wrapped;
}

std::vector<Vector2> RadialFill(const FillSettings& fill) {
    float start = StartAngle(fill.origin);
    float sweep = fill.amount * kTwoPi;
    float direction = fill.clockwise ? -1.0f : 1.0f;

    // The corners the sweep passes, by how far along the sweep they lie.
    std::vector<float> cornerDistances;
    for (int corner = 0; corner < 4; ++corner) {
        float cornerAngle = std::numbers::pi_v<float> * (0.25f + 0.5f * static_cast<float>(corner));
        // Going clockwise from the top, the top right corner lies pi/4 along the sweep and the top
        // left 7pi/4. With an amount of 0.25 the sweep is pi/2, so only the top right corner is
        // kept.
        float distance = WrapPositive(direction * (cornerAngle - start));
        if (distance > 0.0f && distance < sweep)
            cornerDistances.push_back(distance);
    }
    // The loop meets corners in a fixed counter-clockwise order, so they are sorted into sweep
    // order to keep the outline from crossing itself.
    std::sort(cornerDistances.begin(), cornerDistances.end());

    std::vector<Vector2> polygon{kCentre, OnSquareEdge(start)};
    for (float distance : cornerDistances)
        polygon.push_back(OnSquareEdge(start + direction * distance));
    polygon.push_back(OnSquareEdge(start + direction * sweep));
    return polygon;
}

}  // namespace

std::vector<Vector2> FillPolygon(const FillSettings& fill) {
    FillSettings clamped = fill;
    clamped.amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (clamped.amount <= 0.0f)
        return {};
    return clamped.method == FillMethod::Radial360 ? RadialFill(clamped) : LinearFill(clamped);
}

}  // namespace engine::ui
