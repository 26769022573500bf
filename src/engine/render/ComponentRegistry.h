#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine::render {

// The enabled components of one type in one world, in the order they were enabled, so a per-frame lookup
// (the main camera, the live virtual camera) needs no walk over the world. Each world keeps its own in its
// services. Components add themselves in OnEnable and remove themselves in OnDisable, which the world
// runs for every enabled component before it is freed. Main thread only.
template <class T>
class ComponentRegistry {
public:
    static void Add(T& component) {
        std::vector<T*>& entries = Of(component.GetWorld()).entries_;
        std::erase(entries, &component);
        entries.push_back(&component);
    }
    static void Remove(T& component) { std::erase(Of(component.GetWorld()).entries_, &component); }
    // visit(component) for each of `world`'s that is active and enabled, in enable order, without a list
    // of them: for lookups made every frame. `visit` must not enable or disable one of them.
    template <class Visit>
    static void ForEachInWorld(const World& world, Visit&& visit) {
        const ComponentRegistry* registry = world.GetServices().Find<ComponentRegistry>();
        if (registry == nullptr)
            return;
        for (T* component : registry->entries_)
            if (component->IsActiveAndEnabled())
                visit(component);
    }
    // Those of `world` that are active and enabled, in enable order.
    static std::vector<T*> InWorld(const World& world) {
        std::vector<T*> result;
        const ComponentRegistry* registry = world.GetServices().Find<ComponentRegistry>();
        if (registry == nullptr)
            return result;
        for (T* component : registry->entries_)
            if (component->IsActiveAndEnabled())
                result.push_back(component);
        return result;
    }

private:
    static ComponentRegistry& Of(World& world) {
        return world.GetServices().FindOrEmplace<ComponentRegistry>();
    }

    std::vector<T*> entries_;
};

}  // namespace engine::render
