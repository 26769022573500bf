/*
 * Compares the number writers with std::to_chars, character by character, over edge cases and
 * thousands of pseudo-random bit patterns for float and double. The sample generator and the
 * comparison are templates shared by both types, and each test adds a few values of its own. Two
 * further tests look at the digits behind the text and at a buffer that is too small.
 */
#include "engine/platform/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

// Edge cases, then bit patterns from a fixed sequence (infinities and NaNs among them).
template <class Number, class Bits>
std::vector<Number> SampleValues(std::vector<Number> values, size_t count) {
    using Limits = std::numeric_limits<Number>;
    for (Number edge :
         {Number(0), -Number(0), Number(1), Number(12), Number(0.1), Number(1e-5), Number(3e9),
          Number(123456789), Limits::max(), Limits::lowest(), Limits::min(), Limits::denorm_min(),
          Limits::epsilon(), Limits::infinity(), -Limits::infinity(), Limits::quiet_NaN()})
        values.push_back(edge);
    // A fixed start and wrapping 64-bit arithmetic give the same samples on each run, so a failure
    // can be repeated.
    uint64_t state = 12345u;
    // The count includes what is already there: with 7 extra values and 16 edge cases, 20000
    // leaves 19977 generated ones.
    while (values.size() < count) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Keeps the upper bits, as the low bits of such a generator repeat after short periods.
        // The shift is 32 for a 32-bit pattern and 0 for a 64-bit one.
        const Bits bits = static_cast<Bits>(state >> (64 - 8 * sizeof(Bits)));
        Number value;
        // Copying the bytes turns the bits into a number without breaking the aliasing rules.
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
    }
    return values;
}

template <class Write, class Number>
std::string Written(Write write, Number value) {
    char text[64];
    const std::to_chars_result result = write(text, text + sizeof text, value);
    EXPECT_EQ(result.ec, std::errc());
    // The writers follow the to_chars convention: no terminating zero, and ptr marks the end of
    // the text.
    return std::string(text, result.ptr);
}

// What the standard library writes on this build, which the browser's library cannot.
template <class Number>
std::string StandardText(Number value, bool scientific) {
    char text[400];
    const std::to_chars_result result =
        scientific ? std::to_chars(text, text + sizeof text, value, std::chars_format::scientific)
                   : std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

template <class Number, class Bits>
void ExpectTheStandardText(std::vector<Number> extra) {
    for (Number value : SampleValues<Number, Bits>(std::move(extra), 20000)) {
        // The lambdas give the writers a single type that can be passed as a template argument.
        const auto scientific = [](char* first, char* last, Number v) {
            return WriteScientific(first, last, v);
        };
        const auto shortest = [](char* first, char* last, Number v) { return WriteShortest(first, last, v); };
        // The library writes a NaN's sign as it finds it; ours does too.
        ASSERT_EQ(Written(scientific, value), StandardText(value, true)) << std::hexfloat << value;
        ASSERT_EQ(Written(shortest, value), StandardText(value, false)) << std::hexfloat << value;
    }
}

TEST(NumberText, WritesWhatTheStandardLibraryWritesForFloats) {
    ExpectTheStandardText<float, uint32_t>({240823472.0f, 1e7f, 1e16f, 1.5e-45f, 0.0001f, 1e-4f, 100.0f});
}

TEST(NumberText, WritesWhatTheStandardLibraryWritesForDoubles) {
    ExpectTheStandardText<double, uint64_t>({1e15, 1e16, 1e22, 1e23, 5e-324, 123456789012345678.0, 0.3});
}

// The exponent belongs to the first digit: 1200 is 1.2e3, so its digits are "12" and its exponent
// 3, and -0.015625 gives "15625" and -2. Trailing zeros are dropped, and negative zero keeps its
// sign.
TEST(NumberText, ShortestDecimalGivesTheDigitsAndThePlaceOfTheFirst) {
    struct Case {
        float value;
        const char* digits;
        int exponent;
        bool negative;
    };
    for (const Case& c : {Case{0.0f, "0", 0, false}, Case{-0.0f, "0", 0, true}, Case{1.0f, "1", 0, false},
                          Case{1200.0f, "12", 3, false}, Case{-0.015625f, "15625", -2, true},
                          Case{3e9f, "3", 9, false}, Case{123456790.0f, "12345679", 8, false}}) {
        const ShortestDecimal decimal = FindShortestDecimal(c.value);
        // The length comes from count, not from a terminator.
        EXPECT_EQ(std::string(decimal.digits, static_cast<size_t>(decimal.count)), c.digits) << c.value;
        EXPECT_EQ(decimal.exponent, c.exponent) << c.value;
        EXPECT_EQ(decimal.negative, c.negative) << c.value;
    }
}

TEST(NumberText, ATextThatDoesNotFitIsTooLarge) {
    // "1.5e+00" needs 7 characters and "12345" needs 5, so both fail. "1234" fills the buffer
    // exactly, which shows that no room for a terminator is required.
    char text[4];
    EXPECT_EQ(WriteScientific(text, text + sizeof text, 1.5f).ec, std::errc::value_too_large);
    EXPECT_EQ(WriteShortest(text, text + sizeof text, 12345.0f).ec, std::errc::value_too_large);
    EXPECT_EQ(WriteShortest(text, text + sizeof text, 1234.0f).ec, std::errc());
}

}  // namespace
}  // namespace engine
