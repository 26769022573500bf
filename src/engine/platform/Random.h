#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A seeded random number generator (PCG32). The same seed gives the same sequence on every run and
// every machine: nothing here depends on the standard library's distributions or on trigonometry.
// One per scene; not shared between threads.
class Random {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;

    explicit Random(std::uint64_t seed = kDefaultSeed) { Seed(seed); }

    // Restarts the sequence that `seed` gives.
    void Seed(std::uint64_t seed);

    std::uint32_t NextUInt32();
    // In [0, 1], both ends included.
    float Value();
    // In [min, max], both ends included; the arguments may come in either order.
    float Range(float min, float max);
    // In [min, maxExclusive), every value equally likely; `min` when the range is empty.
    int Range(int min, int maxExclusive);

    // A point in the disc of radius 1, evenly spread over its area.
    Vector2 InsideUnitCircle();
    // A point in the ball of radius 1, evenly spread over its volume.
    Vector3 InsideUnitSphere();
    // A direction of length 1, evenly spread over the sphere.
    Vector3 OnUnitSphere();

private:
    std::uint32_t UniformBelow(std::uint32_t bound);

    std::uint64_t state_ = 0;
};

}  // namespace engine
