/*
 * Supplies the arithmetic behind the procedural motions, turning a clip phase into a number or
 * writing one into a pose, with no state kept between calls.
 */
#include "engine/animation/MotionCurves.h"

#include <cmath>
#include <numbers>

namespace engine::animation {

float Wave(float phase, float cyclesPerClip) {
    return std::sin(2.0f * std::numbers::pi_v<float> * cyclesPerClip * phase);
}

float Curve(std::initializer_list<MotionKey> keys, float phase) {
    const MotionKey* previous = keys.begin();
    if (phase <= previous->phase)
        return previous->value;
    for (const MotionKey* key = keys.begin() + 1; key != keys.end(); previous = key, ++key) {
        // After this test the phase lies above the previous key and at or below this one, so the
        // division below never has a zero span.
        if (phase > key->phase)
            continue;
        float t = (phase - previous->phase) / (key->phase - previous->phase);
        // From value 0 at phase 0 to 10 at phase 1, phase 0.25 eases to 0.15625 and returns
        // 1.5625.
        float eased = t * t * (3.0f - 2.0f * t);
        return previous->value + (key->value - previous->value) * eased;
    }
    return previous->value;
}

void Pitch(RigPose& pose, RigPart part, float degrees) {
    pose[part].angles.x = degrees;
}

void Shift(RigPose& pose, const Vector3& offset, std::span<const RigPart> parts) {
    // Offsets add up over repeated calls, whereas Pitch overwrites the angle.
    for (RigPart part : parts)
        pose[part].offset += offset;
}

}  // namespace engine::animation
