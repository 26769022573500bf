#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::render {
class Font;
}

namespace engine::ui {

// A line of a label as a byte range of its text.
struct TextLine {
    size_t start = 0;
    size_t length = 0;
};

// Splits `text` at '\n' and, with a wrap width, between words so that no line is wider than it (a single
// word wider than the width keeps a line of its own). The spaces where a line wraps are dropped.
std::vector<TextLine> BreakLines(const render::Font& font, std::string_view text, float pixelSize,
                                 std::optional<float> wrapWidth);

}  // namespace engine::ui
