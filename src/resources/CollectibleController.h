#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/tween/TweenHandle.h"
#include "idle/Amount.h"

namespace crownfield {

// A small piece on the ground that carries an amount of a currency (its object is tagged "Ore"). It
// cannot be touched for its first second of real time, while it hops out of whatever threw it; once a
// collector touches it, it flies into the collector and whoever collected it credits and destroys it.
class CollectibleController : public engine::Component {
public:
    static constexpr const char* TAG = "Ore";
    // Real seconds after creation before a collector can touch the piece (the game speed does not apply).
    static constexpr float PICK_UP_LOCK_SECONDS = 1.0f;
    static constexpr float FLIGHT_SECONDS = 0.3f;

    const IdleFramework::Amount& Amount() const { return amount; }
    bool Collected() const { return collected_; }

    // Starts the flight into `target` and returns its tween, so the caller can act when it completes.
    // A piece that is already collected does nothing and returns an empty handle. The piece follows the
    // target while it moves; a target destroyed on the way leaves the piece flying to where the target
    // was last seen.
    engine::TweenHandle Collect(engine::SceneObject& target);

    // Set by whoever throws the piece out.
    IdleFramework::Amount amount;

protected:
    void Awake() override;

private:
    void LockPickUp();
    void FlyTowardsTarget(float progress);

    bool collected_ = false;
    engine::Handle<engine::physics::TriggerVolume> collectCollider_;
    engine::Handle<engine::SceneObject> target_;
    engine::Vector3 lastTargetPosition_{};
};

}  // namespace crownfield
