#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine::render {

// One glyph of laid-out text. Positions are pixels relative to the pen origin (the start of the first
// line's baseline), y up like the overlay; uvs address the font atlas with v = 0 at its top row.
struct GlyphQuad {
    Vector2 positionMin;  // bottom left
    Vector2 positionMax;  // top right
    Vector2 uvMin;        // atlas top left (u0, v0)
    Vector2 uvMax;        // atlas bottom right (u1, v1)

    // Corners counter-clockwise from the bottom left, moved by `origin`, with matching uvs: the order
    // OverlayDrawList::AddQuad takes.
    void Corners(Vector2 origin, Vector2 (&corners)[4], Vector2 (&uvs)[4]) const {
        corners[0] = origin + positionMin;
        corners[1] = origin + Vector2{positionMax.x, positionMin.y};
        corners[2] = origin + positionMax;
        corners[3] = origin + Vector2{positionMin.x, positionMax.y};
        uvs[0] = {uvMin.x, uvMax.y};
        uvs[1] = {uvMax.x, uvMax.y};
        uvs[2] = {uvMax.x, uvMin.y};
        uvs[3] = {uvMin.x, uvMin.y};
    }
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    // Width of the widest line and the height of all lines (line count × line height).
    Vector2 size;
    int lineCount = 0;
};

// A TrueType font baked once into an atlas (ASCII and Latin-1 at one pixel size) and drawn at any size by
// scaling. Text is UTF-8; '\n' starts a new line below; characters outside the atlas draw as '?'.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The game's font (DejaVu Sans), loaded on first use from content/fonts/ or the system fonts.
    // nullptr, with one log line, when no font file can be read.
    static Font* Default();
    // Where Default() looks, in order; replacing the list forgets the loaded default font.
    static void SetDefaultSearchPaths(std::vector<std::filesystem::path> paths);
    static std::vector<std::filesystem::path> StandardSearchPaths();

    // nullptr (and a log line) when the file is missing or not a font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& path);

    Vector2 MeasureText(std::string_view utf8, float pixelSize) const;
    TextLayout Layout(std::string_view utf8, float pixelSize) const;

    // Line metrics at a pixel size; descent is negative (below the baseline).
    float Ascent(float pixelSize) const { return ascent_ * pixelSize; }
    float Descent(float pixelSize) const { return descent_ * pixelSize; }
    float LineHeight(float pixelSize) const { return lineHeight_ * pixelSize; }

    // The atlas: white pixels whose alpha is the glyph coverage, rows from the top.
    const Image& Atlas() const { return atlas_; }
    // The atlas's id in `store`, added on first request per store.
    TextureId Texture(TextureStore& store);

    static constexpr float kBakePixelSize = 64.0f;

private:
    struct Glyph {
        Vector2 offsetMin;  // relative to the pen, y up, in units of the bake size
        Vector2 offsetMax;
        Vector2 uvMin;
        Vector2 uvMax;
        float advance = 0.0f;  // in units of the bake size
        int fontGlyphIndex = 0;
    };
    struct FontData;

    Font() = default;
    bool Bake(std::vector<uint8_t> fileBytes);
    const Glyph& GlyphFor(uint32_t codepoint) const;
    float Kerning(const Glyph& left, const Glyph& right) const;
    template <class Visit>
    int Walk(std::string_view utf8, float pixelSize, Visit&& visit) const;

    std::unique_ptr<FontData> data_;
    std::vector<Glyph> glyphs_;  // indexed by GlyphSlot(codepoint)
    Image atlas_;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineHeight_ = 0.0f;
    uint64_t storeSerial_ = 0;
    TextureId texture_ = 0;
};

}  // namespace engine::render
