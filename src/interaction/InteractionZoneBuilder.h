#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "interactionZone": a round zone on the ground. While the hero stands in it, its timed steps come
// faster and faster and its progress circle fills with that speed-up; its rim ring grows while the hero
// is inside. A sign floats over it with a bar of that speed-up and the number of steps taken. The steps
// do nothing yet: the zone stands where paying zones will go.
//   position, rotation, scale   see Placement
//   radius        of the zone (default 10, above 0)
//   timeout       seconds the hero stands in it before it starts (default 0)
//   maxTimeout, minTimeout, timeoutSmoothing   its step timing (defaults 1, 0.1, 0.8)
//   color         of the ground disc (default a sandy yellow)
class InteractionZoneBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
