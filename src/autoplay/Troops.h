#pragma once

#include <vector>

#include "autoplay/PlayView.h"
#include "military/army/FormationController.h"
#include "military/army/SoldierController.h"

namespace crownfield {

// The soldiers on the field as the player that plays by itself sees them: its own recruits, the enemies
// standing on open land and the camps they stand in, for the recruit and camp planners.
class Troops {
public:
    // The player's soldiers alive on the field.
    static std::vector<const SoldierController*> Recruits(const PlayView& view);
    // Whether an enemy soldier stands alive on open land: soldiers are worth their price only then.
    static bool EnemiesInSight(const PlayView& view);
    // The living enemies of a formation; none for a formation of the player's soldiers.
    static std::vector<const SoldierController*> Enemies(const FormationController& formation);
    // The current health of `soldiers` together.
    static int Health(const std::vector<const SoldierController*>& soldiers);
    // Where `soldiers` stand on average; nothing for none.
    static std::optional<engine::Vector3> Middle(const std::vector<const SoldierController*>& soldiers);
};

}  // namespace crownfield
