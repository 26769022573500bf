/*
 * Builds the delay as a sequence that holds a single callback, inserted at the given time.
 */
#include "engine/tween/DelayedCall.h"

#include "engine/tween/Sequence.h"

namespace engine {

TweenHandle DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    return Sequence::Create()
        .InsertCallback(seconds, std::move(callback))
        .SetIgnoreTimeScale(ignoreTimeScale);
}

}  // namespace engine
