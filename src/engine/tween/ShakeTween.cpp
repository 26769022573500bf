/*
 * Builds a shake as a list of offsets and blends between neighbours. Prepare fills the knots from
 * the seed, and OffsetAt only reads them, so Prepare has to run first. The random helpers draw
 * from one generator in a fixed order; adding, removing or reordering draws changes the shake a
 * given seed produces.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Small and fast; a shake needs a few dozen numbers, not statistical quality.
class SplitMix64 {
public:
    explicit SplitMix64(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [min, max).
    float Range(float min, float max) {
        // Uses the top 24 bits, as many as a float holds exactly, so the fraction stays below 1.
        float unit = static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
        return min + (max - min) * unit;
    }

private:
    uint64_t state_;
};

// An even height and an even angle spread directions evenly over the sphere. The max keeps
// rounding from handing sqrt a negative number.
Vector3 RandomDirection(SplitMix64& random) {
    float z = random.Range(-1.0f, 1.0f);
    float angle = random.Range(0.0f, 2.0f * kPi);
    float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

// A unit vector at right angles to `axis` (a unit vector), in a random direction around it.
Vector3 RandomPerpendicular(const Vector3& axis, SplitMix64& random) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        Vector3 perpendicular = Vector3::Cross(axis, RandomDirection(random));
        // The cross product shrinks to nothing as the directions line up, and normalizing it would
        // then be unstable. After eight misses a fixed axis well away from this one is used.
        if (perpendicular.SqrMagnitude() > 1e-4f)
            return perpendicular.Normalized();
    }
    Vector3 fallback = std::fabs(axis.x) < 0.9f ? Vector3::Right() : Vector3::Up();
    return Vector3::Cross(axis, fallback).Normalized();
}

// Straight back from `previous`, turned by up to `randomness` degrees.
Vector3 NextDirection(const Vector3& previous, float randomnessDegrees, SplitMix64& random) {
    Vector3 back = -previous;
    float turn = random.Range(-randomnessDegrees, randomnessDegrees) * kPi / 180.0f;
    // Both parts have unit length and are at right angles, so the result does too. A turn of 0
    // goes straight back, 90 goes sideways.
    return back * std::cos(turn) + RandomPerpendicular(back, random) * std::sin(turn);
}

}  // namespace

ShakeTween::ShakeTween(Getter getter, Setter setter, float duration, const Vector3& strength, int vibrato,
                       float randomness, bool fadeOut, uint64_t seed)
    : OscillationTween(std::move(getter), std::move(setter), duration),
      strength_(strength),
      vibrato_(std::max(vibrato, 1)),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      fadeOut_(fadeOut),
      seed_(seed) {}

void ShakeTween::Prepare() {
    SplitMix64 random(seed_);
    // The two extra knots are the zero ends.
    knots_.assign(static_cast<size_t>(vibrato_) + 2, Vector3::Zero());
    Vector3 direction = RandomDirection(random);
    float segments = static_cast<float>(vibrato_ + 1);
    for (int knot = 1; knot <= vibrato_; ++knot) {
        // With a vibrato of 3 there are 4 segments, so the fades are 0.75, 0.5 and 0.25.
        float fade = fadeOut_ ? 1.0f - static_cast<float>(knot) / segments : 1.0f;
        knots_[knot] = Vector3::Scale(direction, strength_) * fade;
        direction = NextDirection(direction, randomness_, random);
    }
}

Vector3 ShakeTween::OffsetAt(float progress) const {
    float position = progress * static_cast<float>(knots_.size() - 1);
    // With 5 knots, progress 0.6 gives position 2.4: 40% of the way from knot 2 to knot 3. The min
    // keeps index + 1 inside the list if the position rounds up to the last knot.
    auto index = std::min(static_cast<size_t>(position), knots_.size() - 2);
    float blend = position - static_cast<float>(index);
    return Vector3::Lerp(knots_[index], knots_[index + 1], blend);
}

}  // namespace engine
