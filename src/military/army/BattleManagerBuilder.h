#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "battleManager": the referee of the fighting (one per level). It knows the hero, over whose head it
// puts a health bar, and the point of the player's home, towards which called soldiers appear.
//   hero             the hero entry (space "hero")
//   home             the home point (default the origin)
//   soldierDistance  how far from the hero called soldiers appear (default 10, above 0)
class BattleManagerBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
