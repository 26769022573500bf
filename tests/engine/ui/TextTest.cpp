/*
 * Compares text layout with the font's own measurements, so no test depends on the exact metrics
 * of the installed font. Labels are built in a UiTestScene, and their layout is read either from
 * Text itself or from the vertices of the draw list. The fixture skips its tests when no default
 * font loads, while the last test takes the font away on purpose and checks that text then has no
 * size and draws nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestScene.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

class TextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        font = render::Font::Default();
        // The skip returns from SetUp and keeps the test body from running, so the tests can use
        // font without a null check.
        if (font == nullptr)
            GTEST_SKIP() << "no font file (install fonts-dejavu-core)";
        storeRegistration = scene.world().GetServices().Provide(store);
    }

    Text& Label(const std::string& content, const Rect& rect) {
        Text& text = scene.Element("label", rect).AddComponent<Text>();
        text.SetText(content);
        text.SetFontSize(20.0f);
        return text;
    }

    // The screen extents of the label's glyph quads.
    Rect GlyphBounds() {
        render::OverlayDrawList list;
        scene.ui.BuildDrawList(list);
        // The inverted start values make the first vertex replace both. If nothing is drawn the
        // width stays negative, which is why the alignment test first asserts a positive width.
        Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
        for (const auto& v : list.Vertices()) {
            min = {std::min(min.x, v.position.x), std::min(min.y, v.position.y)};
            max = {std::max(max.x, v.position.x), std::max(max.y, v.position.y)};
        }
        return Rect::FromMinMax(min, max);
    }

    UiTestScene scene;
    render::TextureStore store;
    // Declared after the store and the scene so that it is destroyed before either of them.
    ServiceRegistration storeRegistration;
    render::Font* font = nullptr;
};

TEST_F(TextFixture, PreferredSizeComesFromTheFont) {
    // The text does not fit in this 10 by 10 rectangle, which shows that the preferred size
    // ignores the rectangle while wrapping is off.
    Text& text = Label("Gold", {0, 0, 10, 10});
    Vector2 measured = font->MeasureText("Gold", 20.0f);
    EXPECT_GT(measured.x, 0.0f);
    EXPECT_FLOAT_EQ(text.GetPreferredSize().x, measured.x);
    EXPECT_FLOAT_EQ(text.GetPreferredSize().y, font->LineHeight(20.0f));

    text.SetText("Gold and iron");
    EXPECT_GT(text.GetPreferredSize().x, measured.x);
    text.SetText("Gold\nand iron");
    EXPECT_FLOAT_EQ(text.GetPreferredSize().y, 2.0f * font->LineHeight(20.0f));
    EXPECT_FLOAT_EQ(text.GetPreferredSize().x, font->MeasureText("and iron", 20.0f).x) << "the widest line";
    text.SetFontSize(40.0f);
    EXPECT_NEAR(text.GetPreferredSize().x, 2.0f * font->MeasureText("and iron", 20.0f).x, 0.5f);
}

TEST_F(TextFixture, AlignmentPlacesTheBlockInsideTheRectangle) {
    Text& text = Label("Wood", {100, 100, 400, 200});
    text.SetAlignment(Alignment::UpperLeft);
    Rect reference = GlyphBounds();
    ASSERT_GT(reference.width, 0.0f);
    Vector2 block = text.GetPreferredSize();
    EXPECT_NEAR(reference.x, 100.0f, 3.0f) << "starts at the left edge, less the glyph's side bearing";
    EXPECT_LE(reference.YMax(), 300.0f);

    // Values 0 to 8 must stay the nine alignments. Each one shifts the glyphs by its fraction of
    // the spare space: a block 40 wide in 400 leaves 360, so centring moves it by 180. Measuring
    // from the upper left result cancels the side bearing, and because y grows upwards a lower
    // block has a smaller YMax.
    for (int i = 0; i < 9; ++i) {
        auto alignment = static_cast<Alignment>(i);
        text.SetAlignment(alignment);
        Rect bounds = GlyphBounds();
        EXPECT_NEAR(bounds.x - reference.x, (400.0f - block.x) * HorizontalFraction(alignment), 1e-2f) << i;
        EXPECT_NEAR(reference.YMax() - bounds.YMax(), (200.0f - block.y) * FractionFromTop(alignment), 1e-2f)
            << i;
        EXPECT_FLOAT_EQ(bounds.width, reference.width);
    }
}

TEST_F(TextFixture, WrapsBetweenWordsAtTheRectangleWidth) {
    const std::string sentence = "Build the farm, then the mill, then march on the next kingdom";
    Text& text = Label(sentence, {0, 0, 150, 300});
    ASSERT_EQ(text.Lines().size(), 1u);

    text.SetWrap(true);
    auto lines = text.Lines();
    ASSERT_GT(lines.size(), 2u);
    size_t characters = 0;
    for (const TextLine& line : lines) {
        // Line start and length are offsets into the whole string, so a line is cut from the
        // original sentence.
        std::string_view content = std::string_view(sentence).substr(line.start, line.length);
        EXPECT_LE(font->MeasureText(content, 20.0f).x, 150.0f) << content;
        EXPECT_NE(content.front(), ' ');
        EXPECT_NE(content.back(), ' ');
        characters += content.size();
    }
    // Each break drops exactly one space. The sentence has 61 characters, so five lines would hold
    // 57 and the four breaks make up the rest.
    EXPECT_EQ(characters + lines.size() - 1, sentence.size()) << "only the breaking spaces are dropped";
    EXPECT_FLOAT_EQ(text.GetPreferredSize().y, static_cast<float>(lines.size()) * font->LineHeight(20.0f));
    EXPECT_LE(GlyphBounds().XMax(), 151.0f);
}

TEST_F(TextFixture, CaretPositionsFollowTheCharacters) {
    Text& text = Label("abc", {0, 0, 300, 50});
    EXPECT_NEAR(text.CaretPosition(0).x, 0.0f, 1e-3f);
    EXPECT_NEAR(text.CaretPosition(2).x, font->MeasureText("ab", 20.0f).x, 1e-3f);
    EXPECT_NEAR(text.CaretPosition(99).x, font->MeasureText("abc", 20.0f).x, 1e-3f) << "clamped to the end";
}

TEST(TextWithoutFont, DrawsNothingAndMeasuresZero) {
    // The search paths are static state that outlives this test, so they are put back at the end.
    // The checks are EXPECT rather than ASSERT, which would return early on failure and leave
    // later tests without a font.
    render::Font::SetDefaultSearchPaths({"/nonexistent/NoSuchFont.ttf"});
    render::TextureStore store;
    {
        UiTestScene scene;
        ServiceRegistration registration = scene.world().GetServices().Provide(store);
        Text& text = scene.Element("label", {0, 0, 100, 100}).AddComponent<Text>();
        text.SetText("Gold");
        render::OverlayDrawList list;
        scene.ui.BuildDrawList(list);
        EXPECT_TRUE(list.Empty());
        EXPECT_EQ(text.GetPreferredSize(), Vector2{});
    }
    render::Font::SetDefaultSearchPaths(render::Font::StandardSearchPaths());
}

}  // namespace
}  // namespace engine::ui
