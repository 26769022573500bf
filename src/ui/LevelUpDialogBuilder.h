#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "levelUpDialog": the dialog the level-up button opens; closing it confirms the level and pays the
// economy's level reward.
//   economy   the economy entry whose level it confirms
class LevelUpDialogBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
