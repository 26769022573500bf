/*
 * Draws the currency icons from filled shapes and publishes them as one table of names and
 * painters. Each painter works in a unit square whose y grows upwards, and a later fill covers an
 * earlier one, so the order of the calls is the layering. The name check, the name list and the
 * registration all read the same table, so a new icon needs only a painter and a table row.
 */
#include "idle/CurrencyIcons.h"

#include <cmath>
#include <numbers>

#include "engine/ui/IconPainter.h"

namespace IdleFramework {

namespace {

using engine::Vector2;
using engine::ui::HexColor;
using engine::ui::IconPainter;
using S = engine::ui::IconShape;

// The face sits 0.02 higher than the dark disc behind it, so the rim is thicker below: 0.08 at the
// bottom (0.06 to 0.14) against 0.04 at the top (0.90 to 0.94).
void PaintCoin(IconPainter& p) {
    p.Fill(S::Circle({0.5f, 0.5f}, 0.44f), HexColor(0xC98A16));
    p.Fill(S::Circle({0.5f, 0.52f}, 0.38f), HexColor(0xF5C542));
    p.Fill(S::Ring({0.5f, 0.52f}, 0.29f, 0.24f), HexColor(0xD99A22));
    p.Fill(S::RoundedBox({0.5f, 0.52f}, {0.05f, 0.15f}, 0.04f), HexColor(0xD99A22));
    p.Fill(S::Circle({0.36f, 0.68f}, 0.06f), HexColor(0xFFF1B8, 0.8f));
}

// `y` is the height of the log's axis. The cut end is painted after the body and its bark line, so
// it covers their right ends.
void PaintLog(IconPainter& p, float y) {
    p.Fill(S::RoundedBox({0.46f, y}, {0.34f, 0.14f}, 0.06f), HexColor(0x8B5A2B));
    p.Fill(S::Segment({0.2f, y + 0.05f}, {0.62f, y + 0.05f}, 0.02f), HexColor(0x6E4420));
    p.Fill(S::Circle({0.78f, y}, 0.15f), HexColor(0xE0B07A));
    p.Fill(S::Ring({0.78f, y}, 0.1f, 0.075f), HexColor(0xA8733D));
    p.Fill(S::Circle({0.78f, y}, 0.03f), HexColor(0xA8733D));
}

// The axes lie 0.34 apart and the cut ends are 0.30 across, which leaves a gap of 0.04 between the
// two logs.
void PaintWood(IconPainter& p) {
    PaintLog(p, 0.32f);
    PaintLog(p, 0.66f);
}

void PaintFood(IconPainter& p) {
    // The union makes both overlapping circles one shape with a single fill.
    p.Fill(S::Union(S::Circle({0.38f, 0.44f}, 0.3f), S::Circle({0.62f, 0.44f}, 0.3f)), HexColor(0xD93B30));
    p.Fill(S::Circle({0.34f, 0.54f}, 0.07f), HexColor(0xFF8A80, 0.8f));
    p.Fill(S::Segment({0.5f, 0.68f}, {0.54f, 0.88f}, 0.05f), HexColor(0x6D4C2F));
    p.Fill(S::RoundedBox({0.66f, 0.84f}, {0.12f, 0.05f}, 0.05f, 25.0f), HexColor(0x4CAF50));
}

void PaintIron(IconPainter& p) {
    p.Fill(S::Polygon({{0.1f, 0.28f}, {0.9f, 0.28f}, {0.76f, 0.6f}, {0.24f, 0.6f}}), HexColor(0x6F7C8E));
    // This face shares the edge at y = 0.6 with the front face below it; move both together or a
    // gap opens.
    p.Fill(S::Polygon({{0.24f, 0.6f}, {0.76f, 0.6f}, {0.68f, 0.72f}, {0.32f, 0.72f}}), HexColor(0xB4C0CF));
    p.Fill(S::Polygon({{0.1f, 0.28f}, {0.9f, 0.28f}, {0.9f, 0.22f}, {0.1f, 0.22f}}), HexColor(0x4F5A68));
}

void PaintStone(IconPainter& p) {
    p.Fill(S::Polygon(
               {{0.12f, 0.22f}, {0.88f, 0.22f}, {0.8f, 0.56f}, {0.6f, 0.78f}, {0.3f, 0.74f}, {0.16f, 0.5f}}),
           HexColor(0x8D8D8D));
    // Both facets reuse corners of the outline and meet at (0.52, 0.56), so they shade the stone
    // without reaching past its silhouette.
    p.Fill(S::Polygon({{0.3f, 0.74f}, {0.6f, 0.78f}, {0.52f, 0.56f}, {0.28f, 0.52f}}), HexColor(0xB8B8B8));
    p.Fill(S::Polygon({{0.52f, 0.56f}, {0.8f, 0.56f}, {0.88f, 0.22f}, {0.6f, 0.22f}}), HexColor(0x707070));
}

void PaintSword(IconPainter& p, float degrees) {
    // Drawn upright around the centre, then turned.
    auto turned = [degrees](Vector2 offset, Vector2 half) { return S::Box(offset, half, degrees); };
    // The sine and cosine need radians, while the boxes take their turn in degrees.
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    // Maps a distance along the sword's axis to a point, with positive values towards the tip. At
    // 40 degrees, 0.1 gives about (0.436, 0.577). Each part needs this as well as its own turn, or
    // it would rotate in place and the sword would fall apart.
    auto at = [radians](float along) {
        return Vector2{0.5f - std::sin(radians) * along, 0.5f + std::cos(radians) * along};
    };
    // The blade runs from -0.2 to 0.4 along the axis, so the guard at -0.2 covers its lower end.
    p.Fill(turned(at(0.1f), {0.05f, 0.3f}), HexColor(0xD8DEE6));
    p.Fill(turned(at(-0.2f), {0.13f, 0.035f}), HexColor(0xC9A227));
    p.Fill(turned(at(-0.3f), {0.035f, 0.08f}), HexColor(0x6D4C2F));
    p.Fill(S::Circle(at(-0.39f), 0.045f), HexColor(0xC9A227));
}

// Opposite angles cross the swords; the second leans right and lies on top.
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
           HexColor(0xF5C542));
    // The band reaches from y = 0.21 to 0.31 and hides the crown's lower edge at 0.26.
    p.Fill(S::Box({0.5f, 0.26f}, {0.37f, 0.05f}), HexColor(0xC98A16));
    // Each ball is centred 0.02 above its spike (0.72 to 0.74, 0.80 to 0.82), so these points must
    // follow any change to the outline.
    for (Vector2 tip : {Vector2{0.1f, 0.74f}, Vector2{0.5f, 0.82f}, Vector2{0.9f, 0.74f}})
        p.Fill(S::Circle(tip, 0.055f), HexColor(0xF5C542));
    p.Fill(S::Circle({0.5f, 0.42f}, 0.06f), HexColor(0xD93B30));
    p.Fill(S::Circle({0.3f, 0.38f}, 0.04f), HexColor(0x2E7DD7));
    p.Fill(S::Circle({0.7f, 0.38f}, 0.04f), HexColor(0x2E7DD7));
}

void PaintStar(IconPainter& p) {
    p.Fill(S::Star({0.5f, 0.48f}, 5, 0.46f, 0.2f), HexColor(0x1E88E5));
    // The same centre with smaller radii leaves the darker star visible as a border.
    p.Fill(S::Star({0.5f, 0.48f}, 5, 0.36f, 0.15f), HexColor(0x4FC3F7));
}

// A square of land seen from above the front edge: grass on top, a strip of earth below it.
void PaintTile(IconPainter& p) {
    p.Fill(S::Polygon({{0.08f, 0.36f}, {0.92f, 0.36f}, {0.92f, 0.24f}, {0.08f, 0.24f}}), HexColor(0x8D6E4A));
    p.Fill(S::Polygon({{0.08f, 0.36f}, {0.92f, 0.36f}, {0.78f, 0.8f}, {0.22f, 0.8f}}), HexColor(0x6DB33F));
    p.Fill(S::Polygon({{0.22f, 0.8f}, {0.78f, 0.8f}, {0.74f, 0.68f}, {0.26f, 0.68f}}), HexColor(0x8BCB5A));
    // Painted last to cover the seam where grass and earth meet at y = 0.36.
    p.Fill(S::Segment({0.08f, 0.36f}, {0.92f, 0.36f}, 0.02f), HexColor(0x4E8A2A));
}

// A cottage: plastered walls under a red pitched roof, a door and a chimney.
void PaintHouse(IconPainter& p) {
    // The chimney comes first so that the roof hides its foot: it spans y = 0.62 to 0.82, and the
    // roof's slope covers it up to about 0.72 on its left side and 0.63 on its right.
    p.Fill(S::Box({0.72f, 0.72f}, {0.05f, 0.1f}), HexColor(0x8D8D8D));
    p.Fill(S::Box({0.5f, 0.36f}, {0.3f, 0.2f}), HexColor(0xF0E6D2));
    p.Fill(S::Polygon({{0.12f, 0.54f}, {0.88f, 0.54f}, {0.5f, 0.86f}}), HexColor(0xC0392B));
    p.Fill(S::Box({0.5f, 0.27f}, {0.07f, 0.11f}), HexColor(0x6D4C2F));
    p.Fill(S::Box({0.33f, 0.4f}, {0.06f, 0.06f}), HexColor(0x7FB3D5));
}

}  // namespace

const std::vector<engine::ui::IconArt>& CurrencyIcons() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. Names in one row are aliases for the same painter.
    static const std::vector<engine::ui::IconArt> icons = {
        {{"money", "coin"}, PaintCoin},
        {{"wood"}, PaintWood},
        {{"food"}, PaintFood},
        {{"iron"}, PaintIron},
        {{"stone"}, PaintStone},
        {{"soldiers", "swords"}, PaintSwords},
        {{"crown", "kingdoms"}, PaintCrown},
        {{"xp", "star"}, PaintStar},
        {{"tile"}, PaintTile},
        {{"house"}, PaintHouse},
    };
    return icons;
}

// The comparison is exact, including case: "coin" matches, "Coin" does not.
bool IsCurrencyIcon(std::string_view name) {
    for (const engine::ui::IconArt& art : CurrencyIcons()) {
        for (std::string_view known : art.names) {
            if (known == name)
                return true;
        }
    }
    return false;
}

std::string CurrencyIconNames() {
    std::string names;
    for (const engine::ui::IconArt& art : CurrencyIcons()) {
        // The separator goes before each name except the first, giving "money, coin, wood" and so
        // on with no trailing comma.
        for (std::string_view known : art.names)
            names.append(names.empty() ? "" : ", ").append(known);
    }
    return names;
}

void RegisterCurrencyIcons(engine::ui::IconLibrary& library) {
    library.Register(CurrencyIcons());
}

}  // namespace IdleFramework
