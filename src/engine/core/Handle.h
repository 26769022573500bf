/*
 * Pairs a raw pointer with the target's lifetime token, so a dead target is noticed without
 * touching its memory. Construction from a pointer takes the token, and access checks it before
 * giving the pointer out. While a clone registry is active, copy and move construction also
 * register the new handle under its target's lifetime key, with Retarget as the callback that
 * points it at a replacement, and the destructor unregisters it.
 */
#pragma once

#include <type_traits>

#include "engine/core/CloneRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/SceneObject.h"

namespace engine {

// A reference to a scene object or component (or an interface a component implements) that knows
// whether its target still lives. Get() returns nullptr once the target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : target_(target), lifetime_(LifetimeOf(target)) {}  // NOLINT: implicit on purpose
    Handle(T& target) : Handle(&target) {}                                 // NOLINT

    Handle(const Handle& other) : target_(other.target_), lifetime_(other.lifetime_) { RegisterForClone(); }
    // The source keeps its raw pointer but gives up its lifetime, so it reads as dead afterwards.
    Handle(Handle&& other) noexcept : target_(other.target_), lifetime_(std::move(other.lifetime_)) {
        RegisterForClone();
    }
    Handle& operator=(const Handle& other) = default;
    Handle& operator=(Handle&& other) noexcept = default;
    ~Handle() {
        if (CloneRegistry::Active())
            CloneRegistry::Active()->Unregister(this);
    }

    bool IsAlive() const { return target_ != nullptr && lifetime_.IsAlive(); }
    T* Get() const { return IsAlive() ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return IsAlive(); }
    void Reset() { *this = Handle(); }
    // The lifetimes must match too, so a handle whose target died differs from an empty one.
    bool operator==(const Handle& other) const {
        return target_ == other.target_ && lifetime_ == other.lifetime_;
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    static Lifetime LifetimeOf(T* target) {
        if (target == nullptr)
            return {};
        if constexpr (std::is_base_of_v<SceneObject, T> || std::is_base_of_v<Component, T>) {
            return target->GetLifetime();
        } else {
            static_assert(std::is_polymorphic_v<T>, "Handle targets objects, components or their interfaces");
            // An interface pointer offers no lifetime itself, so it is cast across to Component; a
            // target that is not a component gets the empty lifetime and never reads as alive.
            const auto* component = dynamic_cast<const Component*>(target);
            return component != nullptr ? component->GetLifetime() : Lifetime{};
        }
    }

    void RegisterForClone() {
        if (CloneRegistry::Active() && !lifetime_.IsEmpty()) {
            CloneRegistry::Active()->Register(this, lifetime_.Key(), &Retarget);
        }
    }

    static void Retarget(void* reference, const CloneRegistry::Replacement& replacement) {
        auto* self = static_cast<Handle*>(reference);
        T* target = nullptr;
        if constexpr (std::is_base_of_v<SceneObject, T>) {
            target = static_cast<T*>(replacement.object);
        } else if constexpr (std::is_base_of_v<Component, T> || std::is_polymorphic_v<T>) {
            target = dynamic_cast<T*>(replacement.component);
        }
        // A replacement that is not a T leaves the handle on its old target.
        if (target == nullptr)
            return;
        self->target_ = target;
        self->lifetime_ = replacement.lifetime;
    }

    T* target_ = nullptr;
    Lifetime lifetime_;
};

}  // namespace engine
