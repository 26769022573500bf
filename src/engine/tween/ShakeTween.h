#pragma once

#include <cstdint>
#include <vector>

#include "engine/tween/OscillationTween.h"

namespace engine {

// Jitters the value around its start: `vibrato` random offsets, each pointing roughly away from the one
// before (within `randomness` degrees of straight back), scaled per axis by `strength` and, with `fadeOut`,
// shrinking towards the end. The same seed always gives the same shake.
class ShakeTween final : public OscillationTween {
public:
    ShakeTween(Getter getter, Setter setter, float duration, const Vector3& strength, int vibrato,
               float randomness, bool fadeOut, uint64_t seed);

protected:
    void Prepare() override;
    Vector3 OffsetAt(float progress) const override;

private:
    Vector3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    uint64_t seed_;
    // Offsets at evenly spaced moments: knots_.front() and knots_.back() are zero, at progress 0 and 1.
    std::vector<Vector3> knots_;
};

}  // namespace engine
