#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace crownfield::plain_text {

// Plain text in the save format: printable ASCII other than the quote and the backslash, which the JSON
// text holds as it is. Ids and keys are nothing else, so the writer checks and copies them a word at a
// time. Inline, since the writer calls these for every key of every entry.

// Whether an eight-byte word holds a byte that is not printable ASCII, a quote or a backslash. Each test
// sets the high bit of some byte when the word has such a byte (and only then: the borrows of the
// subtractions run upwards from a byte that matches), so the tests are joined without branches.
inline bool HasSpecialByte(uint64_t word) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    const uint64_t quotes = word ^ (kOnes * '"');
    const uint64_t backslashes = word ^ (kOnes * '\\');
    const uint64_t below = (word - kOnes * 0x20) & ~word;  // a byte below 0x20
    const uint64_t quote = (quotes - kOnes) & ~quotes;
    const uint64_t backslash = (backslashes - kOnes) & ~backslashes;
    return ((below | quote | backslash | word) & kHighs) != 0;  // `word`: a byte from 0x80 up
}

// Printable ASCII other than the quote and the backslash: copied as it is.
inline constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c)
        plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// Copies `text` to `out` a word at a time, checking each word, when the whole text is plain; returns the
// end of the copy, or null when a byte needs escaping (what was copied so far is then to be ignored).
// The last bytes of a text of eight or more go as one word that overlaps the one before, so nothing is
// read or written past either end and no byte-sized copy is made.
inline char* CopyIfPlain(char* out, std::string_view text) {
    const char* from = text.data();
    const size_t size = text.size();
    if (size < sizeof(uint64_t)) {
        for (size_t i = 0; i < size; ++i) {
            if (!kPlain[static_cast<unsigned char>(from[i])])
                return nullptr;
            out[i] = from[i];
        }
        return out + size;
    }
    const auto copyWord = [&](size_t at) {
        uint64_t word;
        std::memcpy(&word, from + at, sizeof word);
        std::memcpy(out + at, &word, sizeof word);
        return !HasSpecialByte(word);
    };
    for (size_t at = 0; at + sizeof(uint64_t) <= size; at += sizeof(uint64_t)) {
        if (!copyWord(at))
            return nullptr;
    }
    if (size % sizeof(uint64_t) != 0 && !copyWord(size - sizeof(uint64_t)))
        return nullptr;
    return out + size;
}

}  // namespace crownfield::plain_text
