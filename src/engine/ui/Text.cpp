/*
 * Turns a label's string into positioned glyph quads. Drawing and caret lookup both go through
 * PlaceLines, which takes the broken and shaped lines from Shaped and aligns them in the current
 * rectangle; the preferred size combines the same lines with a separately cached unwrapped width.
 * The setters only store values, and each cache compares its stored inputs on the next query, so
 * nothing has to be invalidated by hand. The caches are mutable because const methods fill them.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

render::Font* Text::GetFont() const {
    return font_ != nullptr ? font_ : render::Font::Default();
}

Rect Text::LocalRect() const {
    RectTransform* rect = GetRectTransform();
    return rect != nullptr ? rect->GetRect() : Rect{};
}

float Text::LineHeight() const {
    render::Font* font = GetFont();
    return font != nullptr ? font->LineHeight(fontSize_) : 0.0f;
}

// The result refers to the cache itself, and PlacedLine keeps pointers into it, so both hold only
// until a call with a different text, size, font or wrap width refills the lines.
const std::vector<Text::ShapedLine>& Text::Shaped(const render::Font& font) const {
    // Stays empty while wrapping is off, so resizing the rectangle then does not force a new
    // shaping.
    std::optional<float> wrapWidth;
    if (wrap_)
        wrapWidth = LocalRect().width;
    ShapeCache& cache = shapeCache_;
    if (cache.valid && cache.text == text_ && cache.size == fontSize_ && cache.font == &font &&
        cache.wrapWidth == wrapWidth)
        return cache.lines;
    cache.text = text_;
    cache.size = fontSize_;
    cache.font = &font;
    cache.wrapWidth = wrapWidth;
    cache.valid = true;
    cache.lines.clear();
    for (const TextLine& range : BreakLines(font, text_, fontSize_, wrapWidth)) {
        render::TextLayout layout =
            font.Layout(std::string_view(text_).substr(range.start, range.length), fontSize_);
        cache.lines.push_back({range, layout.size.x, std::move(layout.quads)});
    }
    return cache.lines;
}

// Measures the text without regard to the rectangle, so the preferred width does not feed back on
// the width a layout has just assigned.
float Text::UnwrappedWidth(const render::Font& font) const {
    WidthCache& cache = widthCache_;
    if (!(cache.valid && cache.text == text_ && cache.size == fontSize_ && cache.font == &font))
        cache = {text_, fontSize_, &font, font.MeasureText(text_, fontSize_).x, true};
    return cache.width;
}

std::vector<TextLine> Text::Lines() const {
    render::Font* font = GetFont();
    std::vector<TextLine> lines;
    if (font == nullptr)
        return lines;
    for (const ShapedLine& line : Shaped(*font))
        lines.push_back(line.range);
    return lines;
}

Vector2 Text::GetPreferredSize() const {
    render::Font* font = GetFont();
    if (font == nullptr)
        return {};
    // BreakLines returns at least one line, so an empty text still asks for the height of one
    // line.
    float height = static_cast<float>(Shaped(*font).size()) * font->LineHeight(fontSize_);
    return {UnwrappedWidth(*font), height};
}

std::vector<Text::PlacedLine> Text::PlaceLines(const render::Font& font) const {
    Rect rect = LocalRect();
    const std::vector<ShapedLine>& lines = Shaped(font);
    float lineHeight = font.LineHeight(fontSize_);
    float blockHeight = static_cast<float>(lines.size()) * lineHeight;
    // The spare height is shared out by the alignment fraction. In a rectangle from y 0 to 100,
    // two lines of 20 leave 60 spare; a fraction of 0.5 puts the top at 100 - 30 = 70 and the
    // bottom at 30. A block taller than the rectangle makes the spare height negative and spills
    // over its edges.
    float blockTop = rect.YMax() - (rect.height - blockHeight) * FractionFromTop(alignment_);
    std::vector<PlacedLine> placed;
    placed.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        float x = rect.x + (rect.width - lines[i].width) * HorizontalFraction(alignment_);
        // Local y grows upwards: the first baseline lies one ascent below the block's top, and
        // each later line one line height lower.
        float baseline = blockTop - font.Ascent(fontSize_) - static_cast<float>(i) * lineHeight;
        placed.push_back({&lines[i], {x, baseline}});
    }
    return placed;
}

Vector2 Text::CaretPosition(size_t index) const {
    render::Font* font = GetFont();
    if (font == nullptr)
        return LocalRect().Min();
    auto placed = PlaceLines(*font);
    // An index past the end means the end of the text.
    index = std::min(index, text_.size());
    // The last line starting at or before the caret holds it.
    const PlacedLine* holder = &placed.front();
    for (const PlacedLine& line : placed) {
        if (line.line->range.start <= index)
            holder = &line;
    }
    const TextLine& range = holder->line->range;
    // The first line starts at byte 0, so the subtraction cannot go below zero. A caret among the
    // spaces dropped at a wrap stays at its line's end: with "ab", two spaces and "cd" split into
    // {0, 2} and {4, 2}, index 3 gives min(3, 2) = 2.
    size_t length = std::min(index - range.start, range.length);
    std::string_view before = std::string_view(text_).substr(range.start, length);
    return holder->origin + Vector2{font->MeasureText(before, fontSize_).x, 0.0f};
}

void Text::Draw(UiDrawContext& context) const {
    render::Font* font = GetFont();
    render::TextureStore* store = GetWorld().GetServices().Find<render::TextureStore>();
    if (font == nullptr || store == nullptr || text_.empty() || GetRectTransform() == nullptr)
        return;
    render::TextureId texture = font->Texture(*store);
    Color color = DrawColor();
    for (const PlacedLine& placed : PlaceLines(*font)) {
        for (const render::GlyphQuad& glyph : placed.line->glyphs) {
            Vector2 corners[4], uvs[4];
            glyph.Corners(placed.origin, corners, uvs);
            context.AddQuad(corners, uvs, color, texture);
        }
    }
}

}  // namespace engine::ui
