#pragma once

#include "engine/core/Component.h"
#include "engine/physics/TriggerListener.h"
#include "resources/CollectOreEvent.h"

namespace crownfield {

// Picks up the collectibles lying around the hero: whenever a volume enters a trigger volume on this
// object and the volume's object is tagged "Ore" and carries a CollectibleController, onCollectOre is
// raised with that collectible and this object (where it should fly to). Every contact raises it; the
// listener skips pieces already collected. Other volumes are ignored.
class OreCollectorController : public engine::Component, public engine::physics::ITriggerListener {
public:
    void OnTriggerEnter(engine::physics::TriggerVolume& other) override;

    CollectOreEvent onCollectOre;
};

}  // namespace crownfield
