#include "engine/platform/Random.h"

#include <cmath>

namespace engine {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// Any odd increment selects a valid stream. This one is the stream of the generator's published test
// vectors, which lets a test check the arithmetic against known output.
constexpr std::uint64_t kIncrement = (54ULL << 1) | 1ULL;
constexpr float kLargest24BitValue = 16777215.0f;

}  // namespace

void Random::Seed(std::uint64_t seed) {
    state_ = 0;
    NextUInt32();
    state_ += seed;
    NextUInt32();
}

std::uint32_t Random::NextUInt32() {
    const std::uint64_t previous = state_;
    state_ = previous * kMultiplier + kIncrement;
    const auto xorShifted = static_cast<std::uint32_t>(((previous >> 18u) ^ previous) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(previous >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly, so every step of the grid is representable.
    return static_cast<float>(NextUInt32() >> 8u) / kLargest24BitValue;
}

float Random::Range(float min, float max) {
    return std::lerp(min, max, Value());
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(UniformBelow(span)));
}

Vector2 Random::InsideUnitCircle() {
    while (true) {
        const Vector2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (point.SqrMagnitude() <= 1.0f) {
            return point;
        }
    }
}

Vector3 Random::InsideUnitSphere() {
    while (true) {
        const Vector3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (point.SqrMagnitude() <= 1.0f) {
            return point;
        }
    }
}

Vector3 Random::OnUnitSphere() {
    // Points very near the centre are dropped: their direction would be mostly rounding error.
    constexpr float kSmallestSqrMagnitude = 1e-4f;
    while (true) {
        const Vector3 point = InsideUnitSphere();
        const float sqrMagnitude = point.SqrMagnitude();
        if (sqrMagnitude >= kSmallestSqrMagnitude) {
            return point / std::sqrt(sqrMagnitude);
        }
    }
}

// Rejection keeps every result equally likely: draws below the threshold would favour small values.
std::uint32_t Random::UniformBelow(std::uint32_t bound) {
    const std::uint32_t threshold = (0u - bound) % bound;
    while (true) {
        const std::uint32_t draw = NextUInt32();
        if (draw >= threshold) {
            return draw % bound;
        }
    }
}

}  // namespace engine
