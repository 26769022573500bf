#include "engine/ui/IconArt.h"

#include <cmath>
#include <numbers>

namespace engine::ui {

namespace {

using S = IconShape;

constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

void PaintCoin(IconPainter& p) {
    p.Fill(S::Circle({0.5f, 0.5f}, 0.44f), Hex(0xC98A16));
    p.Fill(S::Circle({0.5f, 0.52f}, 0.38f), Hex(0xF5C542));
    p.Fill(S::Ring({0.5f, 0.52f}, 0.29f, 0.24f), Hex(0xD99A22));
    p.Fill(S::RoundedBox({0.5f, 0.52f}, {0.05f, 0.15f}, 0.04f), Hex(0xD99A22));
    p.Fill(S::Circle({0.36f, 0.68f}, 0.06f), Hex(0xFFF1B8, 0.8f));
}

void PaintLog(IconPainter& p, float y) {
    p.Fill(S::RoundedBox({0.46f, y}, {0.34f, 0.14f}, 0.06f), Hex(0x8B5A2B));
    p.Fill(S::Segment({0.2f, y + 0.05f}, {0.62f, y + 0.05f}, 0.02f), Hex(0x6E4420));
    p.Fill(S::Circle({0.78f, y}, 0.15f), Hex(0xE0B07A));
    p.Fill(S::Ring({0.78f, y}, 0.1f, 0.075f), Hex(0xA8733D));
    p.Fill(S::Circle({0.78f, y}, 0.03f), Hex(0xA8733D));
}

void PaintWood(IconPainter& p) {
    PaintLog(p, 0.32f);
    PaintLog(p, 0.66f);
}

void PaintFood(IconPainter& p) {
    p.Fill(S::Union(S::Circle({0.38f, 0.44f}, 0.3f), S::Circle({0.62f, 0.44f}, 0.3f)), Hex(0xD93B30));
    p.Fill(S::Circle({0.34f, 0.54f}, 0.07f), Hex(0xFF8A80, 0.8f));
    p.Fill(S::Segment({0.5f, 0.68f}, {0.54f, 0.88f}, 0.05f), Hex(0x6D4C2F));
    p.Fill(S::RoundedBox({0.66f, 0.84f}, {0.12f, 0.05f}, 0.05f, 25.0f), Hex(0x4CAF50));
}

void PaintIron(IconPainter& p) {
    p.Fill(S::Polygon({{0.1f, 0.28f}, {0.9f, 0.28f}, {0.76f, 0.6f}, {0.24f, 0.6f}}), Hex(0x6F7C8E));
    p.Fill(S::Polygon({{0.24f, 0.6f}, {0.76f, 0.6f}, {0.68f, 0.72f}, {0.32f, 0.72f}}), Hex(0xB4C0CF));
    p.Fill(S::Polygon({{0.1f, 0.28f}, {0.9f, 0.28f}, {0.9f, 0.22f}, {0.1f, 0.22f}}), Hex(0x4F5A68));
}

void PaintStone(IconPainter& p) {
    p.Fill(S::Polygon(
               {{0.12f, 0.22f}, {0.88f, 0.22f}, {0.8f, 0.56f}, {0.6f, 0.78f}, {0.3f, 0.74f}, {0.16f, 0.5f}}),
           Hex(0x8D8D8D));
    p.Fill(S::Polygon({{0.3f, 0.74f}, {0.6f, 0.78f}, {0.52f, 0.56f}, {0.28f, 0.52f}}), Hex(0xB8B8B8));
    p.Fill(S::Polygon({{0.52f, 0.56f}, {0.8f, 0.56f}, {0.88f, 0.22f}, {0.6f, 0.22f}}), Hex(0x707070));
}

void PaintSword(IconPainter& p, float degrees) {
    // Drawn upright around the centre, then turned.
    auto turned = [degrees](Vector2 offset, Vector2 half) { return S::Box(offset, half, degrees); };
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    auto at = [radians](float along) {
        return Vector2{0.5f - std::sin(radians) * along, 0.5f + std::cos(radians) * along};
    };
    p.Fill(turned(at(0.1f), {0.05f, 0.3f}), Hex(0xD8DEE6));
    p.Fill(turned(at(-0.2f), {0.13f, 0.035f}), Hex(0xC9A227));
    p.Fill(turned(at(-0.3f), {0.035f, 0.08f}), Hex(0x6D4C2F));
    p.Fill(S::Circle(at(-0.39f), 0.045f), Hex(0xC9A227));
}

void PaintSwords(IconPainter& p) {
    PaintSword(p, 40.0f);
    PaintSword(p, -40.0f);
}

void PaintCrown(IconPainter& p) {
    p.Fill(S::Polygon({{0.14f, 0.26f},
                       {0.86f, 0.26f},
                       {0.9f, 0.72f},
                       {0.7f, 0.5f},
                       {0.5f, 0.8f},
                       {0.3f, 0.5f},
                       {0.1f, 0.72f}}),
           Hex(0xF5C542));
    p.Fill(S::Box({0.5f, 0.26f}, {0.37f, 0.05f}), Hex(0xC98A16));
    for (Vector2 tip : {Vector2{0.1f, 0.74f}, Vector2{0.5f, 0.82f}, Vector2{0.9f, 0.74f}})
        p.Fill(S::Circle(tip, 0.055f), Hex(0xF5C542));
    p.Fill(S::Circle({0.5f, 0.42f}, 0.06f), Hex(0xD93B30));
    p.Fill(S::Circle({0.3f, 0.38f}, 0.04f), Hex(0x2E7DD7));
    p.Fill(S::Circle({0.7f, 0.38f}, 0.04f), Hex(0x2E7DD7));
}

void PaintStar(IconPainter& p) {
    p.Fill(S::Star({0.5f, 0.48f}, 5, 0.46f, 0.2f), Hex(0x1E88E5));
    p.Fill(S::Star({0.5f, 0.48f}, 5, 0.36f, 0.15f), Hex(0x4FC3F7));
}

void PaintGear(IconPainter& p) {
    IconShape gear = S::Circle({0.5f, 0.5f}, 0.3f);
    for (int tooth = 0; tooth < 8; ++tooth) {
        float degrees = 45.0f * static_cast<float>(tooth);
        float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        Vector2 at{0.5f + std::cos(radians) * 0.34f, 0.5f + std::sin(radians) * 0.34f};
        gear = S::Union(std::move(gear), S::RoundedBox(at, {0.09f, 0.07f}, 0.02f, degrees));
    }
    p.Fill(S::Minus(std::move(gear), S::Circle({0.5f, 0.5f}, 0.13f)), Hex(0x90A4AE));
    p.Fill(S::Ring({0.5f, 0.5f}, 0.22f, 0.18f), Hex(0x78909C));
}

void PaintClose(IconPainter& p) {
    p.Fill(S::Circle({0.5f, 0.5f}, 0.44f), Hex(0xE53935));
    p.Fill(S::RoundedBox({0.5f, 0.5f}, {0.26f, 0.06f}, 0.05f, 45.0f), Hex(0xFFFFFF));
    p.Fill(S::RoundedBox({0.5f, 0.5f}, {0.26f, 0.06f}, 0.05f, -45.0f), Hex(0xFFFFFF));
}

void PaintArrow(IconPainter& p) {
    p.Fill(S::Box({0.38f, 0.5f}, {0.26f, 0.09f}), Hex(0xFFFFFF));
    p.Fill(S::Polygon({{0.56f, 0.22f}, {0.9f, 0.5f}, {0.56f, 0.78f}}), Hex(0xFFFFFF));
}

void PaintLock(IconPainter& p) {
    p.Fill(S::Minus(S::Ring({0.5f, 0.56f}, 0.24f, 0.15f), S::Box({0.5f, 0.4f}, {0.3f, 0.16f})),
           Hex(0x9E9E9E));
    p.Fill(S::Box({0.305f, 0.5f}, {0.045f, 0.08f}), Hex(0x9E9E9E));
    p.Fill(S::Box({0.695f, 0.5f}, {0.045f, 0.08f}), Hex(0x9E9E9E));
    p.Fill(S::RoundedBox({0.5f, 0.32f}, {0.3f, 0.22f}, 0.05f), Hex(0xF5B642));
    p.Fill(S::Circle({0.5f, 0.36f}, 0.06f), Hex(0x5D4037));
    p.Fill(S::Box({0.5f, 0.26f}, {0.025f, 0.07f}), Hex(0x5D4037));
}

void PaintHaptics(IconPainter& p) {
    p.Fill(S::RoundedBox({0.5f, 0.5f}, {0.17f, 0.32f}, 0.06f), Hex(0x37474F));
    p.Fill(S::RoundedBox({0.5f, 0.52f}, {0.13f, 0.24f}, 0.03f), Hex(0x80DEEA));
    for (float side : {-1.0f, 1.0f}) {
        p.Fill(S::Segment({0.5f + side * 0.26f, 0.36f}, {0.5f + side * 0.26f, 0.64f}, 0.05f), Hex(0x37474F));
        p.Fill(S::Segment({0.5f + side * 0.37f, 0.42f}, {0.5f + side * 0.37f, 0.58f}, 0.05f), Hex(0x37474F));
    }
}

}  // namespace

const std::vector<IconArt>& GameIcons() {
    static const std::vector<IconArt> icons = {
        {{"money", "coin"}, PaintCoin},
        {{"wood"}, PaintWood},
        {{"food"}, PaintFood},
        {{"iron"}, PaintIron},
        {{"stone"}, PaintStone},
        {{"soldiers", "swords"}, PaintSwords},
        {{"crown", "kingdoms"}, PaintCrown},
        {{"xp", "star"}, PaintStar},
        {{"settings", "gear"}, PaintGear},
        {{"close", "cross"}, PaintClose},
        {{"arrow"}, PaintArrow},
        {{"lock"}, PaintLock},
        {{"haptics"}, PaintHaptics},
    };
    return icons;
}

void PaintPlaceholder(IconPainter& p) {
    const int cells = 4;
    float cell = 1.0f / cells;
    for (int y = 0; y < cells; ++y) {
        for (int x = 0; x < cells; ++x) {
            Color color = (x + y) % 2 == 0 ? Hex(0xFF00FF) : Hex(0x000000);
            p.Fill(S::Box({(static_cast<float>(x) + 0.5f) * cell, (static_cast<float>(y) + 0.5f) * cell},
                          {cell * 0.5f, cell * 0.5f}),
                   color);
        }
    }
}

}  // namespace engine::ui
