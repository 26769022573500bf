#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "save/PlainText.h"
#include "save/SaveValue.h"

namespace crownfield {

// Appends compact JSON (no spaces, no line breaks) to a string, in exactly the save format's text:
// floats as FloatText writes them, NaN and the infinities as the strings "NaN", "Infinity", "-Infinity".
// Objects only, since that is all a record holds; members are written in the order they are given.
//
// The text is gathered in a small buffer of the writer's own and appended to the string a block at a
// time: the string is complete after Flush() or once the writer is gone.
class JsonTextWriter {
public:
    explicit JsonTextWriter(std::string& out) : out_(out) {}
    ~JsonTextWriter() { Flush(); }
    JsonTextWriter(const JsonTextWriter&) = delete;
    JsonTextWriter& operator=(const JsonTextWriter&) = delete;

    // Inline, with the short plain keys and strings: a record writes them for every entry.
    void BeginObject() {
        Put('{');
        afterValue_ = false;
    }
    void EndObject() {
        Put('}');
        afterValue_ = true;
    }
    // Starts the next member of the open object; its value follows.
    void Key(std::string_view name);

    void String(std::string_view text);
    void Int(std::int64_t value);
    void Bool(bool value) {
        Put(value ? std::string_view("true", 4) : std::string_view("false", 5));
        afterValue_ = true;
    }
    void Float(float value);
    void Double(double value);
    void Null();
    void Value(const SaveValue& value);

    // Appends what is gathered to the string.
    void Flush();

private:
    static constexpr size_t kBufferSize = 2048;
    // Keys and strings up to this long are copied straight into the buffer when they need no escape.
    static constexpr size_t kShortText = 256;

    // Where `count` more characters (at most kBufferSize) go; Advance(count or fewer) keeps them.
    char* Room(size_t count) {
        if (used_ + count > kBufferSize)
            Flush();
        return buffer_ + used_;
    }
    void Advance(char* end) { used_ = static_cast<size_t>(end - buffer_); }
    void Put(char c) {
        *Room(1) = c;
        ++used_;
    }
    void Put(std::string_view text);
    template <class Number>
    bool WroteNonFinite(Number value);
    void PutEscaped(std::string_view text);
    void PutEscapedKey(std::string_view name);
    void PutEscapedString(std::string_view text);

    std::string& out_;
    char buffer_[kBufferSize];
    size_t used_ = 0;
    // Whether the next member of the open object follows another: a value was written since the last
    // opening brace. Objects hold only members, so this one flag is all the nesting needs.
    bool afterValue_ = false;
};

// Keys are short and plain: those go in with one look for room and one pass over their bytes.
inline void JsonTextWriter::Key(std::string_view name) {
    if (name.size() <= kShortText) {
        char* at = Room(name.size() + 4);
        if (afterValue_)
            *at++ = ',';
        *at++ = '"';
        if (char* end = plain_text::CopyIfPlain(at, name)) {
            end[0] = '"';
            end[1] = ':';
            Advance(end + 2);
            afterValue_ = false;
            return;
        }
    }
    PutEscapedKey(name);
}

inline void JsonTextWriter::String(std::string_view text) {
    if (text.size() <= kShortText) {
        char* at = Room(text.size() + 2);
        *at++ = '"';
        if (char* end = plain_text::CopyIfPlain(at, text)) {
            *end = '"';
            Advance(end + 1);
            afterValue_ = true;
            return;
        }
    }
    PutEscapedString(text);
}

}  // namespace crownfield
