#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextLines.h"

namespace engine::ui {

// A label drawn with a font (the game's default font unless set), aligned inside its rectangle and
// optionally wrapped at its width. Reports its measured size as its preferred layout size. Draws
// nothing when no font or texture store is available.
class Text : public Graphic, public LayoutSource {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Pixel height of the font's em square, in canvas units.
    float GetFontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { alignment_ = alignment; }
    bool GetWrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    render::Font* GetFont() const;
    void SetFont(render::Font* font) { font_ = font; }

    // The lines as drawn in the current rectangle.
    std::vector<TextLine> Lines() const;
    // Width of the widest unwrapped line and the height of all lines (wrapped at the current width when
    // wrapping).
    Vector2 GetPreferredSize() const;
    // Local position of a caret before byte `index`: x at the caret, y at the line's baseline.
    Vector2 CaretPosition(size_t index) const;
    float LineHeight() const;

    void Draw(UiDrawContext& context) const override;

    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override { return GetPreferredSize().x; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override { return GetPreferredSize().y; }

private:
    // A line broken and laid out by the font, relative to its own pen origin.
    struct ShapedLine {
        TextLine range;
        float width = 0.0f;
        std::vector<render::GlyphQuad> glyphs;
    };
    // Shaping is the costly part of a label and rarely changes, so it is kept until the text, size,
    // font or wrap width change.
    struct ShapeCache {
        std::string text;
        float size = 0.0f;
        const render::Font* font = nullptr;
        std::optional<float> wrapWidth;
        std::vector<ShapedLine> lines;
        bool valid = false;
    };
    struct WidthCache {
        std::string text;
        float size = 0.0f;
        const render::Font* font = nullptr;
        float width = 0.0f;
        bool valid = false;
    };
    struct PlacedLine {
        const ShapedLine* line;
        Vector2 origin;  // pen origin: the line's left end on its baseline
    };

    const std::vector<ShapedLine>& Shaped(const render::Font& font) const;
    float UnwrappedWidth(const render::Font& font) const;
    std::vector<PlacedLine> PlaceLines(const render::Font& font) const;
    Rect LocalRect() const;

    std::string text_;
    float fontSize_ = 32.0f;
    Alignment alignment_ = Alignment::UpperLeft;
    bool wrap_ = false;
    render::Font* font_ = nullptr;
    mutable ShapeCache shapeCache_;
    mutable WidthCache widthCache_;
};

}  // namespace engine::ui
