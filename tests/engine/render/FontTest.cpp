/*
 * Checks text measuring, glyph layout, the baked atlas and what a failed load returns. The fixture
 * fetches the default font before each test and skips when there is none, so test bodies use it
 * without a null check. Layout positions have y pointing up from the first line's baseline, while
 * atlas rows run downwards, so the texture coordinates flip vertically between the two. The tests
 * at the end need no working font; one of them swaps the global search paths and has to put them
 * back.
 */
#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/LogCapture.h"
#include "engine/render/OverlayDrawList.h"

namespace engine::render {
namespace {

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = Font::Default();
        if (font_ == nullptr)
            GTEST_SKIP() << "DejaVu Sans is not installed (package fonts-dejavu-core)";
    }
    // Borrowed from Font::Default(), so the fixture doesn't delete it.
    Font* font_ = nullptr;
};

TEST_F(FontTest, LongerTextMeasuresWiderAndScalesWithSize) {
    Vector2 short16 = font_->MeasureText("Crown", 16.0f);
    Vector2 long16 = font_->MeasureText("Crownfield", 16.0f);
    Vector2 long32 = font_->MeasureText("Crownfield", 32.0f);
    EXPECT_GT(short16.x, 0.0f);
    EXPECT_GT(long16.x, short16.x);
    // Width has to be linear in size: ten letters at 32 take twice the room they take at 16.
    EXPECT_NEAR(long32.x, long16.x * 2.0f, 0.01f);
    EXPECT_NEAR(long16.y, font_->LineHeight(16.0f), 1e-4f);
    EXPECT_GT(font_->MeasureText("WWW", 16.0f).x, font_->MeasureText("iii", 16.0f).x);
}

TEST_F(FontTest, LineBreaksStackLinesAndTheWidestLineSetsTheWidth) {
    Vector2 twoLines = font_->MeasureText("gold\nwood and stone", 20.0f);
    EXPECT_NEAR(twoLines.x, font_->MeasureText("wood and stone", 20.0f).x, 1e-3f);
    EXPECT_NEAR(twoLines.y, 2.0f * font_->LineHeight(20.0f), 1e-3f);

    TextLayout layout = font_->Layout("A\nA", 20.0f);
    ASSERT_EQ(layout.quads.size(), 2u);
    // With y pointing up the first line lies higher, so first minus second is plus one line
    // height, not minus.
    EXPECT_NEAR(layout.quads[0].positionMin.y - layout.quads[1].positionMin.y, font_->LineHeight(20.0f),
                1e-3f);
    EXPECT_FLOAT_EQ(layout.quads[0].positionMin.x, layout.quads[1].positionMin.x);
}

TEST_F(FontTest, LayoutPlacesGlyphsLeftToRightOnTheBaselineWithAtlasUvs) {
    TextLayout layout = font_->Layout("Hi y", 40.0f);
    // Four characters give three quads, which is why the y is quad 2 and not 3.
    ASSERT_EQ(layout.quads.size(), 3u) << "the space takes room but has no quad";
    const GlyphQuad& h = layout.quads[0];
    const GlyphQuad& y = layout.quads[2];
    EXPECT_LT(h.positionMax.x, y.positionMin.x);
    EXPECT_NEAR(h.positionMin.y, 0.0f, 2.0f) << "H sits on the baseline";
    EXPECT_GT(h.positionMax.y, 20.0f);
    EXPECT_LE(h.positionMax.y, font_->Ascent(40.0f) + 1.0f);
    EXPECT_LT(y.positionMin.y, -5.0f) << "y descends below the baseline";
    for (const GlyphQuad& quad : layout.quads) {
        EXPECT_LT(quad.uvMin.x, quad.uvMax.x);
        EXPECT_LT(quad.uvMin.y, quad.uvMax.y);
        EXPECT_GE(quad.uvMin.x, 0.0f);
        EXPECT_LE(quad.uvMax.y, 1.0f);
    }
}

TEST_F(FontTest, AtlasHoldsCoverageUnderTheGlyphQuads) {
    const Image& atlas = font_->Atlas();
    ASSERT_EQ(atlas.rgba.size(), static_cast<size_t>(atlas.width * atlas.height * 4));
    const GlyphQuad quad = font_->Layout("O", 64.0f).quads.at(0);
    int coveredPixels = 0;
    // Texture coordinates times the atlas size give pixels. The start is cut down to a whole pixel
    // and the end is compared as a float, so partly covered border pixels count too. The + 3 picks
    // alpha, where the coverage is.
    for (int y = static_cast<int>(quad.uvMin.y * atlas.height); y < quad.uvMax.y * atlas.height; ++y)
        for (int x = static_cast<int>(quad.uvMin.x * atlas.width); x < quad.uvMax.x * atlas.width; ++x)
            coveredPixels += atlas.rgba[(static_cast<size_t>(y) * atlas.width + x) * 4 + 3] > 128;
    EXPECT_GT(coveredPixels, 100);
}

TEST_F(FontTest, Latin1AndUnknownCharacters) {
    float ascii = font_->MeasureText("e", 30.0f).x;
    // Two bytes, one character: read as two characters it would measure about twice as wide as the
    // e.
    EXPECT_NEAR(font_->MeasureText("\xC3\xA9", 30.0f).x, ascii, 1.0f) << "é is baked";
    float question = font_->MeasureText("?", 30.0f).x;
    // The euro sign is three bytes in UTF-8 and must give one question mark, not three.
    EXPECT_FLOAT_EQ(font_->MeasureText("\xE2\x82\xAC", 30.0f).x, question) << "outside the atlas draws as ?";
    // The byte FF can't occur in valid UTF-8.
    EXPECT_FLOAT_EQ(font_->MeasureText("\xFF", 30.0f).x, question) << "malformed UTF-8 draws as ?";
}

TEST_F(FontTest, AtlasTextureIsAddedOncePerStore) {
    TextureStore store;
    TextureId id = font_->Texture(store);
    EXPECT_EQ(font_->Texture(store), id);
    ASSERT_NE(store.Get(id), nullptr);
    EXPECT_EQ(store.Get(id)->width, font_->Atlas().width);

    // A texture id means something only in the store that made it, so a second store needs its own
    // upload of the atlas.
    TextureStore otherStore;
    TextureId otherId = font_->Texture(otherStore);
    ASSERT_NE(otherStore.Get(otherId), nullptr);
    EXPECT_EQ(otherStore.Get(otherId)->width, font_->Atlas().width);
}

TEST_F(FontTest, QuadCornersFollowTheOverlayOrder) {
    const GlyphQuad quad = font_->Layout("L", 32.0f).quads.at(0);
    Vector2 corners[4];
    Vector2 uvs[4];
    // Corner 0 is bottom left and corner 2 top right, both moved by the origin passed in.
    quad.Corners({100.0f, 50.0f}, corners, uvs);
    EXPECT_EQ(corners[0], (Vector2{100.0f, 50.0f} + quad.positionMin));
    EXPECT_EQ(corners[2], (Vector2{100.0f, 50.0f} + quad.positionMax));
    EXPECT_EQ(uvs[0], (Vector2{quad.uvMin.x, quad.uvMax.y}))
        << "bottom of the glyph is the atlas's lower row";
    EXPECT_EQ(uvs[2], (Vector2{quad.uvMax.x, quad.uvMin.y}));
}

TEST(FontMissingTest, MissingFileGivesNullAndOneLogLine) {
    LogCapture capture;
    EXPECT_EQ(Font::Load("/nonexistent/NoSuchFont.ttf"), nullptr);

    // The paths are global. Load() above logged once; the two Default() calls together add one
    // more line, so the failure is remembered and not retried, giving 2.
    Font::SetDefaultSearchPaths({"/nonexistent/NoSuchFont.ttf"});
    EXPECT_EQ(Font::Default(), nullptr);
    EXPECT_EQ(Font::Default(), nullptr);
    // Without this, later tests in the same process would find no default font and be skipped.
    Font::SetDefaultSearchPaths(Font::StandardSearchPaths());
    EXPECT_EQ(capture.Count(), 2u);
}

TEST(FontMissingTest, FileThatIsNotAFontGivesNull) {
    LogCapture capture;
    // On most Linux systems this is a short text file, so it is the parsing that fails rather than
    // the opening.
    EXPECT_EQ(Font::Load("/etc/hostname"), nullptr);
    EXPECT_EQ(capture.Count(), 1u);
}

}  // namespace
}  // namespace engine::render
