#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine::render {

constexpr uint32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point starting at `index` and moves `index` past it. Malformed or truncated
// sequences give U+FFFD and skip one byte, so decoding always advances.
inline uint32_t NextCodepoint(std::string_view text, size_t& index) {
    auto byte = [&](size_t at) { return static_cast<uint8_t>(text[at]); };
    uint8_t lead = byte(index);
    if (lead < 0x80) {
        ++index;
        return lead;
    }
    int length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || index + length > text.size()) {
        ++index;
        return kReplacementCharacter;
    }
    uint32_t codepoint = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        uint8_t next = byte(index + i);
        if ((next & 0xC0) != 0x80) {
            ++index;
            return kReplacementCharacter;
        }
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codepoint < kSmallest[length] || codepoint > 0x10FFFF ||
        (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
        ++index;
        return kReplacementCharacter;
    }
    index += length;
    return codepoint;
}

}  // namespace engine::render
