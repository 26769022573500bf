#pragma once

#include <functional>

#include "engine/math/Vector3.h"
#include "engine/tween/TweenBase.h"

namespace engine {

// A Vector3 that moves around the value it had when the tween started and lands back on it at the end.
// Subclasses give the offset from that value along the (eased) progress.
class OscillationTween : public TweenBase {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;

    OscillationTween(Getter getter, Setter setter, float duration);

protected:
    void Start() override;
    void Evaluate(const Playhead& playhead) override;
    // Offset for progress in (0, 1); the ends are always the start value itself.
    virtual Vector3 OffsetAt(float progress) const = 0;
    // Called once the start value is known, before the first offset is asked.
    virtual void Prepare() {}

private:
    Getter getter_;
    Setter setter_;
    Vector3 start_;
};

}  // namespace engine
