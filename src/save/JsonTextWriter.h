#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "save/SaveValue.h"

namespace crownfield {

// Appends compact JSON (no spaces, no line breaks) to a string, in exactly the save format's text:
// floats as FloatText writes them, NaN and the infinities as the strings "NaN", "Infinity", "-Infinity".
// Objects only, since that is all a record holds; members are written in the order they are given.
class JsonTextWriter {
public:
    explicit JsonTextWriter(std::string& out) : out_(out) {}

    void BeginObject();
    void EndObject();
    // Starts the next member of the open object; its value follows.
    void Key(std::string_view name);

    void String(std::string_view text);
    void Int(std::int64_t value);
    void Bool(bool value);
    void Float(float value);
    void Double(double value);
    void Null();
    void Value(const SaveValue& value);

private:
    template <class Number>
    bool WroteNonFinite(Number value);
    void AppendEscaped(std::string_view text);

    std::string& out_;
    // One flag per open object: has it got a member yet?
    std::vector<bool> openObjectHasMembers_;
};

}  // namespace crownfield
