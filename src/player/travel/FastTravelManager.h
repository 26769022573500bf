#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "player/travel/FastTravelController.h"
#include "player/travel/HorseController.h"

namespace engine {
class World;
}

namespace crownfield {

// Runs the rides of fast travel, one per game. Choosing a destination after a station was entered sends
// the hero on horseback: the hero's object goes, the horse appears at the origin's stop point and rides
// the walkable surface to the destination's stop point under the travel camera. The ride ends when the
// horse is within 0.1 of that point, and also when it stands at the end of its path with none pending
// (a stop point off the surface, a stopping distance, a partial path) or no path could be asked for;
// then the horse goes, the hero is placed on the destination's stop point and comes back, the camera is
// handed back and origin and destination are cleared. The ride is not saved.
//
// A second manager in a game removes itself at creation.
class FastTravelManager : public engine::Component {
public:
    static constexpr float ARRIVAL_DISTANCE = 0.1f;

    static FastTravelManager* Instance();
    static FastTravelManager* In(const engine::World& world);

    HorseController* Horse() const { return horse_.Get(); }
    void SetHorse(HorseController* horse) { horse_ = horse; }
    engine::SceneObject* Camera() const { return camera_.Get(); }
    void SetCamera(engine::SceneObject* camera) { camera_ = camera; }
    FastTravelController* Origin() const { return origin_.Get(); }
    FastTravelController* Destination() const { return destination_.Get(); }
    bool IsRiding() const { return origin_ && destination_; }

    void SetOrigin(FastTravelController* station) { origin_ = station; }
    // Starts the ride to `station`; nothing without an origin (no station entered since the last ride).
    void SetDestination(FastTravelController* station);
    void ToggleHorse(bool active);
    void ToggleCamera(bool active);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool RideIsOver() const;
    void Arrive();

    engine::Handle<HorseController> horse_;
    engine::Handle<engine::SceneObject> camera_;
    engine::Handle<FastTravelController> origin_;
    engine::Handle<FastTravelController> destination_;
    bool pathRefused_ = false;
};

}  // namespace crownfield
