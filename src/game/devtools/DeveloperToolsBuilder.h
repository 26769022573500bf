#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// Kind "developerTools": the cheats manager with its panel view and the heads-up button that opens it,
// the capture keys' particle effects and, on an object the panel activates, the creative helpers. In a
// game without developer tools all of it removes itself in its first frame.
class DeveloperToolsBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
