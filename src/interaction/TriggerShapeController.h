#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/SphereVolume.h"
#include "engine/tween/TweenHandle.h"

namespace crownfield {

// A ring on the ground that grows while the hero stands inside this object's sphere volume and shrinks
// when it leaves. Purely a look; it starts no interaction.
class TriggerShapeController : public engine::Component {
public:
    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr float SCALE_SECONDS = 0.3f;

    engine::SceneObject* Ring() const { return ring_.Get(); }
    void SetRing(engine::SceneObject* ring) { ring_ = ring; }
    // The sphere volume it listens to; the one on this object when none is set.
    engine::physics::SphereVolume* Collider() const { return collider_.Get(); }
    void SetCollider(engine::physics::SphereVolume* collider) { collider_ = collider; }
    bool IsInside() const { return inside_; }

    // Puts the settings in place as the level designer sees them: the sphere gets `radius` and the ring
    // the full size, `maxScale`.
    void ApplySettings();

    // Per-instance settings.
    float radius = 1.0f;
    float minScale = 0.0f;
    float maxScale = 1.0f;

protected:
    void Awake() override;
    void Update() override { UpdateState(false); }

private:
    engine::physics::SphereVolume* FindCollider();
    void ListenToCollider();
    void UpdateState(bool instant);

    engine::Handle<engine::SceneObject> ring_;
    engine::Handle<engine::physics::SphereVolume> collider_;
    bool inside_ = false;
    bool shownInside_ = true;  // what the ring shows; differs from inside_ at first so creation acts
    engine::TweenHandle scaleTween_;
};

}  // namespace crownfield
