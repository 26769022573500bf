#pragma once

#include <string>
#include <vector>

#include "autoplay/Planner.h"

namespace crownfield {

class FormationController;

// Fights the enemy camps on open land with the player's soldiers. Once the soldiers suffice for a camp
// (as many as the camp has left, or every barrack full) it leads them there, before anything that costs
// a price: the hero shows itself at the camp's edge, on its soldiers' side, until the camp attacks, then
// falls back to its soldiers, who have been called to its side, so the camp runs into them; it stays
// with them until the fight is over. A camp the soldiers do not suffice for yet is kept out of sight of:
// the hero walks around it. Counts the enemies left and notes the first one defeated and every camp
// beaten.
class CampPlanner : public Planner {
public:
    // How far beyond its outermost soldier the hero shows itself to a camp: well inside their sight.
    static constexpr float SHOW_DEPTH = 1.5f;
    // How close to its soldiers' middle the hero stays while the fight goes on.
    static constexpr float WITH_THE_TROOPS = 2.0f;

    void Propose(const PlayView& view, std::vector<Intent>& intents) override;
    // The enemies of every camp still alive, on open land or not.
    int Remaining(const PlayView& view) const override;
    void Observe(const PlayView& view, MilestoneLog& milestones) override;
    void KeepOut(const PlayView& view, std::vector<Obstacles::Circle>& places) const override;
    void Count(const PlayView& view, std::vector<PacingCount>& counts) const override;

    // Whether the player's soldiers suffice for the camp `formation`.
    static bool Suffice(const PlayView& view, const FormationController& formation);
    // How far from its middle the camp's soldiers see the hero coming: the outermost soldier's distance
    // and its sight.
    static float Sight(const FormationController& formation);
    // The camp's name in the level ("red"), from its camp object; "camp" without one.
    static std::string CampName(const FormationController& formation);

private:
    static int EnemiesLeft(const PlayView& view);

    int startingEnemies_ = -1;
};

}  // namespace crownfield
