#include "save/JsonTextWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "save/FloatText.h"

namespace crownfield {
namespace {

constexpr std::string_view kReplacementCharacter = "\\ufffd";

// Whether an eight-byte word holds a byte that is not printable ASCII, a quote or a backslash. Each test
// sets the high bit of some byte when the word has such a byte (and only then: the borrows of the
// subtractions run upwards from a byte that matches), so the tests are joined without branches.
bool HasSpecialByte(uint64_t word) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    const uint64_t quotes = word ^ (kOnes * '"');
    const uint64_t backslashes = word ^ (kOnes * '\\');
    const uint64_t below = (word - kOnes * 0x20) & ~word;  // a byte below 0x20
    const uint64_t quote = (quotes - kOnes) & ~quotes;
    const uint64_t backslash = (backslashes - kOnes) & ~backslashes;
    return ((below | quote | backslash | word) & kHighs) != 0;  // `word`: a byte from 0x80 up
}

// The first place at or after `at` where an eight-byte word of `text` holds a special byte (or where
// fewer than eight bytes are left). Ids and keys are plain all through, so they are checked a word at a
// time.
size_t SkipPlainWords(std::string_view text, size_t at) {
    while (at + sizeof(uint64_t) <= text.size()) {
        uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof word);
        if (HasSpecialByte(word))
            return at;
        at += sizeof word;
    }
    return at;
}

// Printable ASCII other than the quote and the backslash: copied as it is.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c)
        plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// Copies `text` to `out` a word at a time, checking each word, when the whole text is plain; returns the
// end of the copy, or null when a byte needs escaping (what was copied so far is then to be ignored).
// The last bytes of a text of eight or more go as one word that overlaps the one before, so nothing is
// read or written past either end and no byte-sized copy is made.
char* CopyIfPlain(char* out, std::string_view text) {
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

// The length of the well-formed UTF-8 sequence starting at `at`, or 0 when it is not one.
size_t Utf8SequenceLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            secondMin = 0xA0;
        if (lead == 0xED)
            secondMax = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            secondMin = 0x90;
        if (lead == 0xF4)
            secondMax = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    if (byte(at + 1) < secondMin || byte(at + 1) > secondMax)
        return 0;
    for (size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    }
    return length;
}

// The escape of a control character: its short form where JSON has one, else \u00XX. At most six
// characters at `out`; returns their end.
char* WriteControlEscape(char* out, unsigned char c) {
    const auto put = [&](char letter) {
        *out++ = '\\';
        *out++ = letter;
        return out;
    };
    switch (c) {
        case '\b':
            return put('b');
        case '\f':
            return put('f');
        case '\n':
            return put('n');
        case '\r':
            return put('r');
        case '\t':
            return put('t');
        default: {
            constexpr char kHex[] = "0123456789abcdef";
            std::memcpy(out, "\\u00", 4);
            out[4] = kHex[c >> 4];
            out[5] = kHex[c & 0xF];
            return out + 6;
        }
    }
}

}  // namespace

void JsonTextWriter::Flush() {
    out_.append(buffer_, used_);
    used_ = 0;
}

void JsonTextWriter::Put(std::string_view text) {
    if (text.size() > kBufferSize) {
        Flush();
        out_.append(text);
        return;
    }
    char* at = Room(text.size());
    std::memcpy(at, text.data(), text.size());
    used_ += text.size();
}

void JsonTextWriter::BeginObject() {
    Put('{');
    afterValue_ = false;
}

void JsonTextWriter::EndObject() {
    Put('}');
    afterValue_ = true;
}

// Keys are short and plain: those go in with one look for room and one pass over their bytes.
void JsonTextWriter::Key(std::string_view name) {
    if (name.size() <= kShortText) {
        char* at = Room(name.size() + 4);
        if (afterValue_)
            *at++ = ',';
        *at++ = '"';
        if (char* end = CopyIfPlain(at, name)) {
            end[0] = '"';
            end[1] = ':';
            Advance(end + 2);
            afterValue_ = false;
            return;
        }
    }
    if (afterValue_)
        Put(',');
    Put('"');
    PutEscaped(name);
    Put(std::string_view("\":", 2));
    afterValue_ = false;
}

void JsonTextWriter::String(std::string_view text) {
    if (text.size() <= kShortText) {
        char* at = Room(text.size() + 2);
        *at++ = '"';
        if (char* end = CopyIfPlain(at, text)) {
            *end = '"';
            Advance(end + 1);
            afterValue_ = true;
            return;
        }
    }
    Put('"');
    PutEscaped(text);
    Put('"');
    afterValue_ = true;
}

void JsonTextWriter::Int(std::int64_t value) {
    constexpr size_t kLongestInt = 20;
    char* at = Room(kLongestInt);
    Advance(std::to_chars(at, at + kLongestInt, value).ptr);
    afterValue_ = true;
}

void JsonTextWriter::Bool(bool value) {
    Put(value ? std::string_view("true", 4) : std::string_view("false", 5));
    afterValue_ = true;
}

void JsonTextWriter::Float(float value) {
    if (!WroteNonFinite(value))
        Advance(WriteFloatText(Room(kLongestFloatText), value));
    afterValue_ = true;
}

void JsonTextWriter::Double(double value) {
    if (!WroteNonFinite(value))
        Advance(WriteDoubleText(Room(kLongestDoubleText), value));
    afterValue_ = true;
}

void JsonTextWriter::Null() {
    Put(std::string_view("null", 4));
    afterValue_ = true;
}

void JsonTextWriter::Value(const SaveValue& value) {
    struct Visitor {
        JsonTextWriter& writer;
        void operator()(std::monostate) const { writer.Null(); }
        void operator()(bool v) const { writer.Bool(v); }
        void operator()(std::int32_t v) const { writer.Int(v); }
        void operator()(std::int64_t v) const { writer.Int(v); }
        void operator()(float v) const { writer.Float(v); }
        void operator()(double v) const { writer.Double(v); }
        void operator()(const std::string& v) const { writer.String(v); }
    };
    std::visit(Visitor{*this}, value);
}

template <class Number>
bool JsonTextWriter::WroteNonFinite(Number value) {
    if (std::isnan(value)) {
        Put("\"NaN\"");
    } else if (std::isinf(value)) {
        Put(value > 0 ? "\"Infinity\"" : "\"-Infinity\"");
    } else {
        return false;
    }
    return true;
}

// Quotes, backslashes and control characters are escaped; other text is copied as UTF-8. Bytes that are
// not UTF-8 become U+FFFD, so the record always reads back. Runs of plain characters (ids and keys are
// nothing else) are copied at once.
void JsonTextWriter::PutEscaped(std::string_view text) {
    constexpr size_t kLongestEscape = 6;
    size_t plainFrom = 0;
    size_t at = SkipPlainWords(text, 0);
    const auto putPlain = [&] { Put(text.substr(plainFrom, at - plainFrom)); };
    while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (kPlain[c]) {
            ++at;
            continue;
        }
        if (c >= 0x80) {
            if (const size_t length = Utf8SequenceLength(text, at)) {
                at += length;
                continue;
            }
        }
        putPlain();
        if (c == '"' || c == '\\') {
            Put('\\');
            Put(static_cast<char>(c));
        } else if (c < 0x20) {
            Advance(WriteControlEscape(Room(kLongestEscape), c));
        } else {
            Put(kReplacementCharacter);
        }
        plainFrom = ++at;
    }
    putPlain();
}

}  // namespace crownfield
