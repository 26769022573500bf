#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "barrackDialog": the dialog of a barrack (its price, its soldiers over the maximum, a button that
// recruits one at once) and the heads-up button with the soldiers' icon that opens it.
//   barrack    the barrack entry it shows (space "barrack")
//   interface  the heads-up display entry the opening button goes on (space "interface")
class BarrackDialogBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
