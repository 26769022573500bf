/*
 * Checks how window points, counted from the top left, and finger fractions become drawable pixels
 * counted from the bottom left.
 */
#include <gtest/gtest.h>

#include "app/WindowGeometry.h"

namespace crownfield {
namespace {

TEST(WindowGeometry, PointsBecomeDrawablePixelsFromTheBottomLeft) {
    struct Case {
        WindowGeometry geometry;
        engine::Vector2 point;
        engine::Vector2 pixels;
    };
    const WindowGeometry plain{{800, 600}, {800, 600}};
    // Two pixels per point: (100, 50) becomes x = 100 * 2 = 200 and y = 720 - 50 * 2 = 620.
    const WindowGeometry highDpi{{640, 360}, {1280, 720}};
    for (const Case& c : {
             Case{plain, {0, 0}, {0, 600}},
             Case{plain, {800, 600}, {800, 0}},
             Case{plain, {100, 50}, {100, 550}},
             Case{highDpi, {100, 50}, {200, 620}},
             Case{highDpi, {640, 0}, {1280, 720}},
         }) {
        engine::Vector2 pixels = c.geometry.PointToPixels(c.point.x, c.point.y);
        EXPECT_FLOAT_EQ(pixels.x, c.pixels.x) << c.point.x << "," << c.point.y;
        EXPECT_FLOAT_EQ(pixels.y, c.pixels.y) << c.point.x << "," << c.point.y;
    }
}

TEST(WindowGeometry, FingerFractionsCoverTheDrawable) {
    const WindowGeometry highDpi{{640, 360}, {1280, 720}};
    // Fractions scale with the drawable, not the window: 0.25 * 1280 = 320, and 720 - 0.25 * 720 =
    // 540.
    engine::Vector2 pixels = highDpi.FractionToPixels(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(pixels.x, 320.0f);
    EXPECT_FLOAT_EQ(pixels.y, 540.0f);
}

}  // namespace
}  // namespace crownfield
