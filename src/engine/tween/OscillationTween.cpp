/*
 * Swings a value around the one read in Start by adding an offset that depends on eased progress.
 */
#include "engine/tween/OscillationTween.h"

namespace engine {

OscillationTween::OscillationTween(Getter getter, Setter setter, float duration)
    : TweenBase(duration), getter_(std::move(getter)), setter_(std::move(setter)) {}

void OscillationTween::Start() {
    start_ = getter_();
    Prepare();
}

void OscillationTween::Evaluate(const Playhead& playhead) {
    float progress = EasedProgress(playhead);
    // Both ends write the start value itself, so no offset is left over.
    if (progress <= 0.0f || progress >= 1.0f) {
        setter_(start_);
        return;
    }
    setter_(start_ + OffsetAt(progress));
}

}  // namespace engine
