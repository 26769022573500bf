#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// Kind "tutorial": the tutorial's manager with its tasks in order, the screen pointer on the heads-up
// and the compass by the hero.
//   interface            the headsUp entry that shows the pointer
//   hero                 the hero entry the compass stands by
//   economy              the economy entry (for checkCurrency tasks)
//   minCompassDistance   the compass shows while the target is at least this far (default 6)
//   tasks                in order, each {task, target, targetOffset ([0, 0, 0]), count (1), currency,
//                        amount}; `task` and what its target is:
//     mine            a miningZone id: hits on its first node, `count` in all
//     unlockTile      a tile id: the tile's unlock zone opens it
//     build           a construction id: the building is finished
//     recruit         a barrack id: `count` soldiers recruited there
//     checkCurrency   no target: the player holds `amount` of `currency` ("money" or a currency id)
//     captureKingdom  a kingdom id: the kingdom is captured
// A target without the component its task watches is reported when the level is built (the task then
// waits for ever; Complete() still ends the tutorial).
class OnboardingBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
