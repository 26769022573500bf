// Prints how this build writes and reads numbers, for the test that the desktop and the browser builds
// agree byte for byte:
//
//   number_text_probe
//
// For a fixed set of floats (edge cases and a long stretch of bit patterns from a fixed sequence), one
// line each: the float's bits, the save format's text of it, and that text read back as the level reader
// reads numbers (the JSON parser) and as the game's own reader does, both as exact hexadecimal floats.
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "content/JsonParse.h"
#include "engine/platform/NumberText.h"
#include "save/FloatText.h"

namespace {

std::vector<float> Floats() {
    std::vector<float> floats = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 12.0f,
                                 0.1f,
                                 2.5f,
                                 3.5f,
                                 1e-5f,
                                 0.0001f,
                                 3e9f,
                                 123456789.0f,
                                 16777216.0f,
                                 16777217.0f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::epsilon()};
    // A fixed sequence of bit patterns (a linear congruential generator), so both builds see the same.
    uint32_t state = 12345u;
    while (floats.size() < 20000) {
        state = state * 1664525u + 1013904223u;
        float value;
        std::memcpy(&value, &state, sizeof value);
        if (std::isfinite(value))
            floats.push_back(value);
    }
    return floats;
}

std::string Hex(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

}  // namespace

int main() {
    for (float value : Floats()) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        const std::string text = crownfield::FloatText(value);
        const crownfield::JsonResource parsed = crownfield::ParseJson("[" + text + "]");
        const std::string read = parsed.document ? Hex(parsed.document->at(0).get<double>()) : "unreadable";
        float own = 0.0f;
        const auto result = engine::ReadNumber(text.data(), text.data() + text.size(), own);
        const std::string ownText = result.ec == std::errc() ? Hex(own) : "unreadable";
        std::printf("%08" PRIx32 " %s %s %s\n", bits, text.c_str(), read.c_str(), ownText.c_str());
    }
    return 0;
}
