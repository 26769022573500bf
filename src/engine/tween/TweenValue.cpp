#include "engine/tween/TweenValue.h"

#include <cmath>

namespace engine {

Quaternion TweenValue<Quaternion>::Interpolate(const Quaternion& from, const Quaternion& to, float t) {
    Quaternion end = to;
    float cosTheta = Quaternion::Dot(from, to);
    if (cosTheta < 0.0f) {
        end = Quaternion{-to.x, -to.y, -to.z, -to.w};
        cosTheta = -cosTheta;
    }
    float fromWeight = 1.0f - t;
    float toWeight = t;
    // Nearly the same rotation: the sine weights lose precision, and a straight blend is just as good.
    if (cosTheta < 0.9995f) {
        float theta = std::acos(cosTheta);
        float sinTheta = std::sin(theta);
        fromWeight = std::sin((1.0f - t) * theta) / sinTheta;
        toWeight = std::sin(t * theta) / sinTheta;
    }
    Quaternion blended{from.x * fromWeight + end.x * toWeight, from.y * fromWeight + end.y * toWeight,
                       from.z * fromWeight + end.z * toWeight, from.w * fromWeight + end.w * toWeight};
    return blended.Normalized();
}

}  // namespace engine
