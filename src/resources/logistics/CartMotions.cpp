/*
 * Adds two wheel motions to the characters' motions in one shared library.
 */
#include "resources/logistics/CartMotions.h"

#include "player/CharacterMotions.h"

namespace crownfield {

namespace {

using engine::animation::RigPart;
using engine::animation::RigPose;

RigPose Rest(float /*phase*/, float /*stride*/) {
    return {};
}

// The wheels turn forward once over the clip.
RigPose Roll(float phase, float /*stride*/) {
    // The angle follows the phase: 0.25 gives 90 degrees, and 1 gives 360, which looks like 0, so
    // a looping clip shows no jump.
    RigPose pose;
    pose[RigPart::LegL].angles.x = 360.0f * phase;
    pose[RigPart::LegR].angles.x = 360.0f * phase;
    return pose;
}

}  // namespace

const engine::animation::MotionLibrary& CartMotions() {
    // The initialiser of a local static runs once, even when several threads make the first call
    // together.
    static const engine::animation::MotionLibrary motions = [] {
        engine::animation::MotionLibrary made;
        RegisterCharacterMotions(made);
        made.Register("cart-rest", Rest);
        made.Register("cart-roll", Roll);
        return made;
    }();
    return motions;
}

}  // namespace crownfield
