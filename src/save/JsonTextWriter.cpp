#include "save/JsonTextWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "save/FloatText.h"
#include "save/PlainText.h"

namespace crownfield {
namespace {

using plain_text::HasSpecialByte;
using plain_text::kPlain;

constexpr std::string_view kReplacementCharacter = "\\ufffd";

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

// A key that is long or needs escapes.
void JsonTextWriter::PutEscapedKey(std::string_view name) {
    if (afterValue_)
        Put(',');
    Put('"');
    PutEscaped(name);
    Put(std::string_view("\":", 2));
    afterValue_ = false;
}

void JsonTextWriter::PutEscapedString(std::string_view text) {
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
