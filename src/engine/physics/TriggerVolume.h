#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"

namespace engine::physics {

// A volume on the ground plane that reports when other volumes start and stop overlapping it. A trigger
// (the default) never blocks anything; a solid one blocks character movers. A pair is reported when at
// least one of the two is a trigger, to each side that reacts to the other: the other's object must be
// on a layer of `reactsTo` and, when the tag filter is not empty, carry one of its tags.
//
// Reports are buffered during the physics step and delivered after it, leaves before enters. Disabling,
// deactivating or destroying a volume reports a leave for each of its pairs after the next step, or at
// the end of the frame when a destroyed volume goes away before that step; enabling one that already
// overlaps reports an enter after the next step.
class TriggerVolume : public Collider {
public:
    TriggerVolume() = default;
    TriggerVolume(const TriggerVolume&) = default;
    ~TriggerVolume() override { LeavePhysicsWorld(); }

    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger);
    bool IsSolid() const override { return !isTrigger_; }

    LayerMask GetReactsTo() const { return reactsTo_; }
    void SetReactsTo(LayerMask layers);
    const std::vector<std::string>& GetTagFilter() const { return tagFilter_; }
    void SetTagFilter(std::vector<std::string> tags);
    // Whether this volume wants reports about `other` (its layer and tag filter).
    bool ReactsTo(const TriggerVolume& other) const;

    TriggerVolume* AsTriggerVolume() override { return this; }

    // Called with the other volume of the pair.
    Event<TriggerVolume&> onTriggerEnter;
    Event<TriggerVolume&> onTriggerExit;

private:
    friend class PhysicsWorld;
    // Raises the event, then tells the trigger listeners on this object.
    void Report(TriggerVolume& other, bool entered);

    bool isTrigger_ = true;
    LayerMask reactsTo_ = LayerMask::Everything();
    std::vector<std::string> tagFilter_;
};

}  // namespace engine::physics
