#include "engine/tween/PunchTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

PunchTween::PunchTween(Getter getter, Setter setter, const Vector3& punch, float duration, int vibrato,
                       float elasticity)
    : OscillationTween(std::move(getter), std::move(setter), duration),
      punch_(punch),
      vibrato_(std::max(vibrato, 1)),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

Vector3 PunchTween::OffsetAt(float progress) const {
    // Each swing is one half wave: forward, back past the start, forward again...
    float swing = std::sin(std::numbers::pi_v<float> * static_cast<float>(vibrato_) * progress);
    if (swing < 0.0f)
        swing *= elasticity_;
    float fade = 1.0f - progress;
    return punch_ * (swing * fade);
}

}  // namespace engine
