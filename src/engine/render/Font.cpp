/*
 * Bakes a TrueType file into one coverage atlas with stb_truetype and lays out UTF-8 text as quads
 * over it. Default() and Load() read a file and hand its bytes to Bake(), which fills the glyph
 * table, the line metrics and the atlas image the other methods depend on. Layout() drives Walk(),
 * which turns characters into glyphs and pen positions. Metrics are stored as fractions of the
 * bake size, so a caller's pixel size only multiplies them. The default font is process-wide state
 * behind a mutex.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/Utf8.h"

// stb is third-party C; its warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine::render {

namespace {

struct CodepointRange {
    uint32_t first;
    int count;
};
// Printable ASCII, then the printable half of Latin-1 (no-break space to ÿ).
constexpr CodepointRange kBakedRanges[] = {{32, 95}, {160, 96}};
// Must equal the sum of the counts in kBakedRanges: it sizes both the packed data and the glyph
// table.
constexpr int kBakedGlyphCount = 95 + 96;
constexpr int kAtlasSize = 1024;
constexpr uint32_t kFallbackCodepoint = '?';

// The index in glyphs_, counting through the ranges in order, or -1 outside them. 'A' (65) gives
// 65 - 32 = 33; 'é' (233) gives 95 + (233 - 160) = 168; 130 lies between the ranges and gives -1.
int GlyphSlot(uint32_t codepoint) {
    int slot = 0;
    for (const CodepointRange& range : kBakedRanges) {
        if (codepoint >= range.first && codepoint < range.first + static_cast<uint32_t>(range.count))
            return slot + static_cast<int>(codepoint - range.first);
        slot += range.count;
    }
    return -1;
}

bool ReadFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // An empty file counts as unreadable, so Bake() gets at least one byte.
    return !bytes.empty();
}

// The mutex guards the other members. `attempted` tells a failed search from one not yet made, so
// a missing font is searched for and logged once, not on every call.
struct DefaultFontState {
    std::mutex mutex;
    std::vector<std::filesystem::path> searchPaths = Font::StandardSearchPaths();
    std::unique_ptr<Font> font;
    bool attempted = false;
};

DefaultFontState& DefaultState() {
    // Built on the first call, so it is ready even if another static's constructor asks for the
    // font.
    static DefaultFontState state;
    return state;
}

}  // namespace

struct Font::FontData {
    // `info` points into these bytes and reads them for later kerning lookups, so they must live
    // unchanged as long as it does.
    std::vector<uint8_t> bytes;
    stbtt_fontinfo info{};
    float scale = 1.0f;  // font units to bake pixels
};

// Defined here because destroying data_ needs the complete FontData.
Font::~Font() = default;

std::vector<std::filesystem::path> Font::StandardSearchPaths() {
    // Relative to the working directory, so it depends on where the program is started.
    std::vector<std::filesystem::path> paths{"content/fonts/DejaVuSans.ttf"};
#ifdef CROWNFIELD_CONTENT_DIR
    paths.emplace_back(std::filesystem::path(CROWNFIELD_CONTENT_DIR) / "fonts/DejaVuSans.ttf");
#endif
    paths.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    return paths;
}

void Font::SetDefaultSearchPaths(std::vector<std::filesystem::path> paths) {
    DefaultFontState& state = DefaultState();
    std::lock_guard lock(state.mutex);
    state.searchPaths = std::move(paths);
    // Destroys the old font: pointers Default() returned earlier must not be used after this call.
    state.font.reset();
    state.attempted = false;
}

Font* Font::Default() {
    DefaultFontState& state = DefaultState();
    std::lock_guard lock(state.mutex);
    if (state.attempted)
        return state.font.get();
    state.attempted = true;
    std::string tried;
    for (const auto& path : state.searchPaths) {
        std::vector<uint8_t> bytes;
        if (!ReadFile(path, bytes)) {
            tried += (tried.empty() ? "" : ", ") + path.string();
            continue;
        }
        // The constructor is private, which std::make_unique cannot reach.
        auto font = std::unique_ptr<Font>(new Font());
        if (font->Bake(std::move(bytes))) {
            state.font = std::move(font);
            return state.font.get();
        }
        tried += (tried.empty() ? "" : ", ") + path.string() + " (not a usable font)";
    }
    Log::Error("font: no default font found (looked for " + tried + "); text will not be drawn");
    return nullptr;
}

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path) {
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, bytes)) {
        Log::Error("font: cannot read " + path.string());
        return nullptr;
    }
    auto font = std::unique_ptr<Font>(new Font());
    if (!font->Bake(std::move(bytes))) {
        Log::Error("font: " + path.string() + " is not a usable TrueType font");
        return nullptr;
    }
    return font;
}

bool Font::Bake(std::vector<uint8_t> fileBytes) {
    data_ = std::make_unique<FontData>();
    data_->bytes = std::move(fileBytes);
    const unsigned char* bytes = data_->bytes.data();
    // A font collection holds several fonts; this takes the first. The offset is negative when the
    // bytes are no font.
    int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
    if (offset < 0 || !stbtt_InitFont(&data_->info, bytes, offset))
        return false;
    data_->scale = stbtt_ScaleForPixelHeight(&data_->info, kBakePixelSize);

    std::vector<uint8_t> coverage(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    std::vector<stbtt_packedchar> packed(kBakedGlyphCount);
    stbtt_pack_context context;
    // Stride 0 means tightly packed rows; the 2 texels of padding keep linear filtering from
    // picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&context, coverage.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr))
        return false;
    stbtt_pack_range ranges[2]{};
    int slot = 0;
    for (int i = 0; i < 2; ++i) {
        ranges[i].font_size = kBakePixelSize;
        ranges[i].first_unicode_codepoint_in_range = static_cast<int>(kBakedRanges[i].first);
        ranges[i].num_chars = kBakedRanges[i].count;
        // Each range writes its glyphs behind the previous one's, which puts `packed` in
        // GlyphSlot() order.
        ranges[i].chardata_for_range = packed.data() + slot;
        slot += kBakedRanges[i].count;
    }
    // Gives 0 when a glyph found no room in the atlas, which fails the whole bake.
    int packedAll = stbtt_PackFontRanges(&context, bytes, 0, ranges, 2);
    stbtt_PackEnd(&context);
    if (!packedAll)
        return false;

    glyphs_.resize(kBakedGlyphCount);
    slot = 0;
    for (const CodepointRange& range : kBakedRanges) {
        for (int i = 0; i < range.count; ++i, ++slot) {
            const stbtt_packedchar& c = packed[slot];
            Glyph& glyph = glyphs_[slot];
            // stb measures y downwards and the engine upwards, so the signs flip and top and
            // bottom swap. A glyph with yoff -32 and yoff2 16 spans -16/64 = -0.25 to 32/64 = 0.5
            // around the baseline.
            glyph.offsetMin = {c.xoff / kBakePixelSize, -c.yoff2 / kBakePixelSize};
            glyph.offsetMax = {c.xoff2 / kBakePixelSize, -c.yoff / kBakePixelSize};
            glyph.uvMin = {static_cast<float>(c.x0) / kAtlasSize, static_cast<float>(c.y0) / kAtlasSize};
            glyph.uvMax = {static_cast<float>(c.x1) / kAtlasSize, static_cast<float>(c.y1) / kAtlasSize};
            glyph.advance = c.xadvance / kBakePixelSize;
            glyph.fontGlyphIndex = stbtt_FindGlyphIndex(&data_->info, static_cast<int>(range.first) + i);
        }
    }

    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&data_->info, &ascent, &descent, &lineGap);
    // From font units to fractions of the pixel size. With ascent 1500, descent -500 and line gap
    // 200 the scale is 64/2000 = 0.032 and this is 0.0005, so the ascent is 0.75, the descent
    // -0.25 and the line height 1.1.
    float unitsToEm = data_->scale / kBakePixelSize;
    ascent_ = ascent * unitsToEm;
    descent_ = descent * unitsToEm;
    lineHeight_ = (ascent - descent + lineGap) * unitsToEm;

    atlas_.width = kAtlasSize;
    atlas_.height = kAtlasSize;
    // Colour stays white everywhere, so the vertex colour tints the text and filtering at glyph
    // edges changes only alpha.
    atlas_.rgba.assign(coverage.size() * 4, 255);
    for (size_t i = 0; i < coverage.size(); ++i)
        atlas_.rgba[i * 4 + 3] = coverage[i];
    return true;
}

const Font::Glyph& Font::GlyphFor(uint32_t codepoint) const {
    int slot = GlyphSlot(codepoint);
    return glyphs_[slot >= 0 ? slot : GlyphSlot(kFallbackCodepoint)];
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
    int units = stbtt_GetGlyphKernAdvance(&data_->info, left.fontGlyphIndex, right.fontGlyphIndex);
    return units * data_->scale / kBakePixelSize;
}

// Calls visit(glyph, penX, baselineY) for every character but line breaks, in pixels; returns the line
// count.
template <class Visit>
int Font::Walk(std::string_view utf8, float pixelSize, Visit&& visit) const {
    // Empty text still counts as one line, so its layout has the height of a line.
    int lines = 1;
    float penX = 0.0f;
    float baselineY = 0.0f;
    const Glyph* previous = nullptr;
    size_t index = 0;
    while (index < utf8.size()) {
        uint32_t codepoint = NextCodepoint(utf8, index);
        if (codepoint == '\n') {
            ++lines;
            penX = 0.0f;
            baselineY -= LineHeight(pixelSize);
            // No kerning across a line break.
            previous = nullptr;
            continue;
        }
        const Glyph& glyph = GlyphFor(codepoint);
        if (previous != nullptr)
            penX += Kerning(*previous, glyph) * pixelSize;
        // The pen already includes the kerning with the previous glyph, but not yet this glyph's
        // advance.
        visit(glyph, penX, baselineY);
        penX += glyph.advance * pixelSize;
        previous = &glyph;
    }
    return lines;
}

Vector2 Font::MeasureText(std::string_view utf8, float pixelSize) const {
    // Builds the whole layout, quads included, so a caller that needs both should call Layout()
    // once.
    return Layout(utf8, pixelSize).size;
}

TextLayout Font::Layout(std::string_view utf8, float pixelSize) const {
    TextLayout layout;
    float width = 0.0f;
    layout.lineCount = Walk(utf8, pixelSize, [&](const Glyph& glyph, float penX, float baselineY) {
        // Width comes from the advances, not the drawn quads, so trailing spaces count.
        width = std::max(width, penX + glyph.advance * pixelSize);
        if (glyph.uvMax.x <= glyph.uvMin.x)
            return;  // blank glyphs (spaces) take room but draw nothing
        Vector2 pen{penX, baselineY};
        layout.quads.push_back(
            {pen + glyph.offsetMin * pixelSize, pen + glyph.offsetMax * pixelSize, glyph.uvMin, glyph.uvMax});
    });
    layout.size = {width, layout.lineCount * LineHeight(pixelSize)};
    return layout;
}

TextureId Font::Texture(TextureStore& store) {
    // The id only means something in the store that issued it: the atlas is added again for a
    // store with another serial, or when the store no longer has the texture.
    if (texture_ == 0 || storeSerial_ != store.Serial() || store.Get(texture_) == nullptr) {
        texture_ = store.Create(atlas_);
        storeSerial_ = store.Serial();
    }
    return texture_;
}

}  // namespace engine::render
