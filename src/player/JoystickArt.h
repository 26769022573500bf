#pragma once

#include "engine/ui/Sprite.h"

namespace engine {
class World;
}

namespace crownfield::JoystickArt {

// The pictures of the on-screen joystick, white to be tinted: a thin ring and a full disc. Painted once
// per world into its texture store; flat (square) sprites when it has none.
engine::ui::Sprite Ring(engine::World& world);
engine::ui::Sprite Disc(engine::World& world);

}  // namespace crownfield::JoystickArt
