#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "safeArea": an invisible element over the whole canvas, less the parts of the screen a phone's notch
// or rounded corners cover (none on a desktop). Put the heads-up elements in it, and leave dialogs,
// whose dimming covers the whole screen, beside it.
//   name    (default "Safe Area")
class SafeAreaBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
