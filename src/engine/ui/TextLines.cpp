/*
 * Breaks text into byte ranges, first at line feeds and then, given a wrap width, between words.
 * Every paragraph yields at least one line, even an empty one, so the result is never empty and
 * its first range starts at byte 0; Text relies on both.
 */
#include "engine/ui/TextLines.h"

#include "engine/render/Font.h"

namespace engine::ui {

namespace {

// Fills lines greedily, measuring from the line's start to the end of the next word so that the
// spaces between words count. If six characters fit, "aaa bb cc" gives {0, 6} and {7, 2}.
void WrapParagraph(const render::Font& font, std::string_view text, size_t begin, size_t end, float pixelSize,
                   float width, std::vector<TextLine>& lines) {
    size_t lineStart = begin;
    size_t lineEnd = begin;
    bool lineHasWord = false;
    size_t position = begin;
    while (position < end) {
        size_t wordStart = position;
        while (wordStart < end && text[wordStart] == ' ')
            ++wordStart;
        if (wordStart >= end)
            break;
        size_t wordEnd = wordStart;
        while (wordEnd < end && text[wordEnd] != ' ')
            ++wordEnd;
        // A line's first word is accepted unmeasured, so a word that is too wide cannot push an
        // empty line before it.
        if (lineHasWord &&
            font.MeasureText(text.substr(lineStart, wordEnd - lineStart), pixelSize).x > width) {
            lines.push_back({lineStart, lineEnd - lineStart});
            lineStart = wordStart;
        }
        lineHasWord = true;
        lineEnd = wordEnd;
        position = wordEnd;
    }
    // Trailing spaces after a word are left out, while a paragraph of spaces alone keeps its full
    // length.
    lines.push_back({lineStart, (lineHasWord ? lineEnd : end) - lineStart});
}

}  // namespace

std::vector<TextLine> BreakLines(const render::Font& font, std::string_view text, float pixelSize,
                                 std::optional<float> wrapWidth) {
    std::vector<TextLine> lines;
    size_t begin = 0;
    while (true) {
        size_t end = text.find('\n', begin);
        if (end == std::string_view::npos)
            end = text.size();
        if (wrapWidth)
            WrapParagraph(font, text, begin, end, pixelSize, *wrapWidth, lines);
        else
            lines.push_back({begin, end - begin});
        // A final line feed still adds an empty line, because its end lies before the text's end:
        // "a\n" gives {0, 1} and {2, 0}.
        if (end == text.size())
            break;
        begin = end + 1;
    }
    return lines;
}

}  // namespace engine::ui
