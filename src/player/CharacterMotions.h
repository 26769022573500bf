#pragma once

#include "engine/animation/MotionLibrary.h"

namespace crownfield {

// The motions of the game's characters (hero, workers, soldiers) under the names their animation
// tables use: "idle" and "walk" (the engine's own), "mine", "harvest", "attack", "ride", "ride-cart".
void RegisterCharacterMotions(engine::animation::MotionLibrary& motions);

// A library holding exactly those, made on first use and never changed after.
const engine::animation::MotionLibrary& CharacterMotions();

}  // namespace crownfield
