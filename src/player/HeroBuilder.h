#pragma once

#include "content/PrefabBuilder.h"
#include "game/GameManagerBuilder.h"

namespace crownfield {

// "hero": the character the player steers, a low-poly figure in the player's colour whose parts
// ("Body", "Head", "ArmL", "ArmR", "LegL", "LegR", "Tool") turn at their joints for the hero's animation
// table, with its joystick, movement, health, ore collector, backpack, ragdoll and effects.
//   id                 in the space "hero" (the camera's "follow" and the game manager's "hero" name it)
//   position           where it stands and respawns
//   color              the player's colour (default "#2f6fd6")
//   walkSpeed          units per second before upgrades and game speed (default 4)
//   health             hits it takes before it respawns (default 10)
//   interface          the heads-up display entry: the joystick goes on its canvas and collected
//                      pieces fly to its currency bar (optional)
//   joystickRadius     the joystick's reach in screen pixels (default 80)
//   joystickSmoothing  seconds the steering takes to follow the finger (default 0.25)
class HeroBuilder : public PrefabBuilder {
public:
    static constexpr const char* kIdSpace = GameManagerBuilder::kHeroIdSpace;

    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
