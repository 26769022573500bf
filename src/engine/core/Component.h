#pragma once

#include <memory>

#include "engine/core/ExecutionOrder.h"
#include "engine/core/Lifetime.h"

namespace engine {

class SceneObject;
class Transform;
class World;

// Base of every behaviour attached to a scene object. The world calls the hooks: creation (Awake, once,
// when the object is first active), enable/disable, before the first frame (Start, once), every frame,
// every physics step, late in the frame, and destroy.
class Component {
public:
    Component() = default;
    // A copy (from a template) takes the settings but is a new, not yet created, component.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // False only for a component that was never added to an object (GetObject must not be called then).
    bool IsAttached() const { return object_ != nullptr; }
    SceneObject& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    Lifetime GetLifetime() const { return lifetime_.Get(); }
    bool IsAlive() const { return lifetime_.IsAlive(); }

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Hook priority of this class: lower runs first, ties in hierarchy order.
    virtual int ExecutionOrder() const { return ExecutionOrder::Default; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

private:
    friend class World;
    friend class SceneObject;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    SceneObject* object_ = nullptr;
    LifetimeOwner lifetime_;
    Cloner cloner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledHookCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyRequested_ = false;
};

}  // namespace engine
