#pragma once

#include "engine/tween/OscillationTween.h"

namespace engine {

// Kicks the value towards `punch` and lets it wobble back to rest: `vibrato` swings, shrinking to nothing at
// the end. `elasticity` in [0, 1] is how far the swings go past the start (0: never, 1: as far as forward).
class PunchTween final : public OscillationTween {
public:
    PunchTween(Getter getter, Setter setter, const Vector3& punch, float duration, int vibrato,
               float elasticity);

protected:
    Vector3 OffsetAt(float progress) const override;

private:
    Vector3 punch_;
    int vibrato_;
    float elasticity_;
};

}  // namespace engine
