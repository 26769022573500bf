#pragma once

#include "engine/animation/MotionLibrary.h"

namespace crownfield {

// The motions a cart's table may name: the characters' motions (its driver's table uses them) and the
// cart's own, "cart-rest" (standing) and "cart-roll" (one turn of the wheels per clip: the parts named
// "LegL" and "LegR" are its front and rear axles). Made on first use and never changed after.
const engine::animation::MotionLibrary& CartMotions();

}  // namespace crownfield
