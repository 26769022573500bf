#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "headsUp": the heads-up display on its canvas: the currency bar (money top left, under the title, and
// under it a column with an element for each other currency the economy shows in the bar, each hidden
// while its amount is 0), the level display that turns into the level-up button (top centre; on a
// portrait screen at the right, under the settings button and beside the money), the settings button
// (top right) and the flying currency icon. The idle manager's onLevelUp shows the level-up button.
//   id        in the space "interface"
//   economy   the economy entry it shows
class HeadsUpBuilder : public PrefabBuilder {
public:
    static constexpr const char* kIdSpace = "interface";
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
