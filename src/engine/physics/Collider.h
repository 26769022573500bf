#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Footprint.h"

namespace engine::physics {

class PhysicsWorld;
class TriggerVolume;

// A shape on the ground plane attached to a scene object. It follows the object's world position (x and
// z) and its turn about y. While active and enabled it lives in the current physics world; disabling,
// deactivating or destroying it takes it out.
class Collider : public Component {
public:
    Collider() = default;
    // A copy takes the settings only; it joins a physics world when it is enabled itself.
    Collider(const Collider& other);
    ~Collider() override;

    // Offset of the shape's centre in the object's local space; its height (y) is ignored.
    const Vector3& GetCenter() const { return center_; }
    void SetCenter(const Vector3& center);

    // Whether the shape stops character movers.
    virtual bool IsSolid() const = 0;
    // The outline around the centre, for the object's scale on the plane (x and z).
    virtual Footprint GetFootprint(Vector2 planarScale) const = 0;

    virtual TriggerVolume* AsTriggerVolume() { return nullptr; }
    // Whether the shape is in a physics world now.
    bool IsRegistered() const { return registered_; }

protected:
    // Settings that change the outline or its kind call this, so the world rebuilds the shape.
    void OnShapeChanged();
    // Settings that change what a trigger volume hears call this, so the world sees them.
    void OnFilterChanged();
    // Takes the collider out of its world at once, dropping its waiting reports. Destructors of derived
    // classes call it while the object is still of their type; the world normally does this on disable.
    void LeavePhysicsWorld();

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class PhysicsWorld;

    Vector3 center_{};

    // Kept by the physics world.
    PhysicsWorld* world_ = nullptr;  // the world that knows this collider, registered or not
    bool registered_ = false;
    uint32_t id_ = 0;    // order of registration, for stable reports
    size_t index_ = 0;   // place in the world's list of registered colliders
    uint32_t slot_ = 0;  // where the world keeps its shapes while it is registered
};

}  // namespace engine::physics
