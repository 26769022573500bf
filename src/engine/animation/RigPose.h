#pragma once

#include <array>

#include "engine/animation/RigPart.h"
#include "engine/math/Vector3.h"

namespace engine::animation {

// How far one part is moved from its rest pose: an offset in its parent's space and a rotation in
// degrees (about x, y, z) applied on top of its rest rotation. The part turns about its own origin, so
// a limb's origin sits at its joint (shoulder, hip).
struct PartPose {
    Vector3 offset;
    Vector3 angles;
};

// A pose of every rig part; the default is the rest pose.
class RigPose {
public:
    PartPose& operator[](RigPart part) { return parts_[static_cast<std::size_t>(part)]; }
    const PartPose& operator[](RigPart part) const { return parts_[static_cast<std::size_t>(part)]; }

    static RigPose Lerp(const RigPose& from, const RigPose& to, float t) {
        RigPose blended;
        for (std::size_t i = 0; i < kRigPartCount; ++i) {
            blended.parts_[i].offset = Vector3::Lerp(from.parts_[i].offset, to.parts_[i].offset, t);
            blended.parts_[i].angles = Vector3::Lerp(from.parts_[i].angles, to.parts_[i].angles, t);
        }
        return blended;
    }

private:
    std::array<PartPose, kRigPartCount> parts_{};
};

}  // namespace engine::animation
