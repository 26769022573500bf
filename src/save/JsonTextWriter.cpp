#include "save/JsonTextWriter.h"

#include <charconv>
#include <cmath>

#include "save/FloatText.h"

namespace crownfield {
namespace {

constexpr std::string_view kReplacementCharacter = "\\ufffd";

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

void AppendControlEscape(std::string& out, unsigned char c) {
    switch (c) {
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default: {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
}

}  // namespace

void JsonTextWriter::BeginObject() {
    out_ += '{';
    openObjectHasMembers_.push_back(false);
}

void JsonTextWriter::EndObject() {
    out_ += '}';
    openObjectHasMembers_.pop_back();
}

void JsonTextWriter::Key(std::string_view name) {
    if (openObjectHasMembers_.back()) {
        out_ += ',';
    } else {
        openObjectHasMembers_.back() = true;
    }
    String(name);
    out_ += ':';
}

void JsonTextWriter::String(std::string_view text) {
    out_ += '"';
    AppendEscaped(text);
    out_ += '"';
}

void JsonTextWriter::Int(std::int64_t value) {
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out_.append(buffer, end);
}

void JsonTextWriter::Bool(bool value) {
    out_ += value ? "true" : "false";
}

void JsonTextWriter::Float(float value) {
    if (!WroteNonFinite(value))
        AppendFloatText(out_, value);
}

void JsonTextWriter::Double(double value) {
    if (!WroteNonFinite(value))
        AppendDoubleText(out_, value);
}

void JsonTextWriter::Null() {
    out_ += "null";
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
        out_ += "\"NaN\"";
    } else if (std::isinf(value)) {
        out_ += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    } else {
        return false;
    }
    return true;
}

// Quotes, backslashes and control characters are escaped; other text is copied as UTF-8. Bytes that are
// not UTF-8 become U+FFFD, so the record always reads back.
void JsonTextWriter::AppendEscaped(std::string_view text) {
    size_t plainFrom = 0;
    size_t at = 0;
    const auto flushPlain = [&] { out_.append(text.substr(plainFrom, at - plainFrom)); };
    while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++at;
            continue;
        }
        if (c >= 0x80) {
            if (const size_t length = Utf8SequenceLength(text, at)) {
                at += length;
                continue;
            }
        }
        flushPlain();
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += static_cast<char>(c);
        } else if (c < 0x20) {
            AppendControlEscape(out_, c);
        } else {
            out_ += kReplacementCharacter;
        }
        plainFrom = ++at;
    }
    flushPlain();
}

}  // namespace crownfield
