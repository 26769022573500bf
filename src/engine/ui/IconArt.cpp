/*
 * Draws the built-in symbols as stacks of flat-coloured shapes and lists them with their names.
 * Coordinates are fractions of the icon's square with y pointing up, and box sizes are half
 * extents. Each fill lies over the earlier ones, so the order of calls decides what hides what.
 * The table holds plain function pointers, so nothing is painted until a caller runs one on a
 * painter.
 */
#include "engine/ui/IconArt.h"

#include <cmath>
#include <numbers>

namespace engine::ui {

namespace {

using S = IconShape;

void PaintGear(IconPainter& p) {
    IconShape gear = S::Circle({0.5f, 0.5f}, 0.3f);
    for (int tooth = 0; tooth < 8; ++tooth) {
        float degrees = 45.0f * static_cast<float>(tooth);
        float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        Vector2 at{0.5f + std::cos(radians) * 0.34f, 0.5f + std::sin(radians) * 0.34f};
        // Each tooth is turned by its own angle so its longer side points outwards. It reaches
        // inwards to 0.34 - 0.09 = 0.25, inside the disc's radius of 0.3, which leaves no gap at
        // the root.
        gear = S::Union(std::move(gear), S::RoundedBox(at, {0.09f, 0.07f}, 0.02f, degrees));
    }
    // The hole is cut after the teeth are joined, so it goes through the whole gear.
    p.Fill(S::Minus(std::move(gear), S::Circle({0.5f, 0.5f}, 0.13f)), HexColor(0x90A4AE));
    p.Fill(S::Ring({0.5f, 0.5f}, 0.22f, 0.18f), HexColor(0x78909C));
}

void PaintClose(IconPainter& p) {
    p.Fill(S::Circle({0.5f, 0.5f}, 0.44f), HexColor(0xE53935));
    p.Fill(S::RoundedBox({0.5f, 0.5f}, {0.26f, 0.06f}, 0.05f, 45.0f), HexColor(0xFFFFFF));
    p.Fill(S::RoundedBox({0.5f, 0.5f}, {0.26f, 0.06f}, 0.05f, -45.0f), HexColor(0xFFFFFF));
}

void PaintArrow(IconPainter& p) {
    p.Fill(S::Box({0.38f, 0.5f}, {0.26f, 0.09f}), HexColor(0xFFFFFF));
    p.Fill(S::Polygon({{0.56f, 0.22f}, {0.9f, 0.5f}, {0.56f, 0.78f}}), HexColor(0xFFFFFF));
}

void PaintLock(IconPainter& p) {
    // The box removes the ring's lower half, from y 0.24 up to the ring's centre at 0.56, and
    // leaves an arch.
    p.Fill(S::Minus(S::Ring({0.5f, 0.56f}, 0.24f, 0.15f), S::Box({0.5f, 0.4f}, {0.3f, 0.16f})),
           HexColor(0x9E9E9E));
    // The legs continue the arch: the middle of the band is (0.24 + 0.15) / 2 = 0.195 from the
    // centre, hence x 0.305 and 0.695, and 0.045 is half its width. Their lower ends are hidden by
    // the body, which must be filled after them.
    p.Fill(S::Box({0.305f, 0.5f}, {0.045f, 0.08f}), HexColor(0x9E9E9E));
    p.Fill(S::Box({0.695f, 0.5f}, {0.045f, 0.08f}), HexColor(0x9E9E9E));
    p.Fill(S::RoundedBox({0.5f, 0.32f}, {0.3f, 0.22f}, 0.05f), HexColor(0xF5B642));
    p.Fill(S::Circle({0.5f, 0.36f}, 0.06f), HexColor(0x5D4037));
    p.Fill(S::Box({0.5f, 0.26f}, {0.025f, 0.07f}), HexColor(0x5D4037));
}

void PaintHaptics(IconPainter& p) {
    p.Fill(S::RoundedBox({0.5f, 0.5f}, {0.17f, 0.32f}, 0.06f), HexColor(0x37474F));
    p.Fill(S::RoundedBox({0.5f, 0.52f}, {0.13f, 0.24f}, 0.03f), HexColor(0x80DEEA));
    // The sign mirrors the two strokes about the middle; the outer stroke is shorter than the
    // inner one.
    for (float side : {-1.0f, 1.0f}) {
        p.Fill(S::Segment({0.5f + side * 0.26f, 0.36f}, {0.5f + side * 0.26f, 0.64f}, 0.05f),
               HexColor(0x37474F));
        p.Fill(S::Segment({0.5f + side * 0.37f, 0.42f}, {0.5f + side * 0.37f, 0.58f}, 0.05f),
               HexColor(0x37474F));
    }
}

}  // namespace

const std::vector<IconArt>& InterfaceIcons() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<IconArt> icons = {
        {{"settings", "gear"}, PaintGear}, {{"close", "cross"}, PaintClose},
        {{"arrow"}, PaintArrow},           {{"lock"}, PaintLock},
        {{"haptics"}, PaintHaptics},
    };
    return icons;
}

void PaintPlaceholder(IconPainter& p) {
    const int cells = 4;
    float cell = 1.0f / cells;
    for (int y = 0; y < cells; ++y) {
        for (int x = 0; x < cells; ++x) {
            // Neighbouring cells differ by one in x + y, so their parity and colour alternate.
            // Each of the 4 by 4 cells is 0.25 wide.
            Color color = (x + y) % 2 == 0 ? HexColor(0xFF00FF) : HexColor(0x000000);
            p.Fill(S::Box({(static_cast<float>(x) + 0.5f) * cell, (static_cast<float>(y) + 0.5f) * cell},
                          {cell * 0.5f, cell * 0.5f}),
                   color);
        }
    }
}

}  // namespace engine::ui
