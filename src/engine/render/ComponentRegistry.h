#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/World.h"

namespace engine::render {

// The enabled components of one type, in the order they were enabled, so a per-frame lookup (the main
// camera, the live virtual camera) needs no walk over the world. Components add themselves in OnEnable
// and remove themselves in OnDisable and their destructor. Main thread only.
template <class T>
class ComponentRegistry {
public:
    static void Add(T* component) {
        Remove(component);
        Entries().push_back(component);
    }
    static void Remove(T* component) {
        auto& entries = Entries();
        entries.erase(std::remove(entries.begin(), entries.end(), component), entries.end());
    }
    // Those of `world` that are active and enabled, in enable order.
    static std::vector<T*> InWorld(const World& world) {
        std::vector<T*> result;
        for (T* component : Entries())
            if (component->IsAlive() && &component->GetWorld() == &world && component->IsActiveAndEnabled())
                result.push_back(component);
        return result;
    }

private:
    static std::vector<T*>& Entries() {
        static std::vector<T*> entries;
        return entries;
    }
};

}  // namespace engine::render
