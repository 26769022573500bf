#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "interaction/InteractionController.h"

namespace crownfield {

// A kingdom's fast-travel station: a zone that works only once the kingdom is captured (the style
// found among its parents is captured). Walking in makes it the ride's origin and opens the map once
// per stay; without a map in the scene the stay just waits until the hero leaves.
class FastTravelController : public InteractionController {
public:
    engine::SceneObject* StopPositionObject() const { return stopPosition_.Get(); }
    void SetStopPosition(engine::SceneObject* stop) { stopPosition_ = stop; }
    // Where the horse starts and stops and the hero is placed on arrival; the station's own position
    // without a stop point.
    engine::Vector3 StopPosition() const;

    bool IsInteractable() const override;

protected:
    void OnInteractionBegin() override;
    void OnInteraction() override;

private:
    engine::Handle<engine::SceneObject> stopPosition_;
};

}  // namespace crownfield
