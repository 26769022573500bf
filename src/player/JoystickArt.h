#pragma once

#include "engine/ui/Sprite.h"

namespace crownfield::JoystickArt {

// The pictures of the on-screen joystick, white to be tinted: a thin ring and a full disc. Painted once
// into the current texture store; flat (square) sprites when there is none.
engine::ui::Sprite Ring();
engine::ui::Sprite Disc();

}  // namespace crownfield::JoystickArt
