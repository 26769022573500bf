#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Lifetime.h"

namespace engine {

class SceneObject;
class Component;

// While a template is copied, references inside the copy that point into the template are moved to the
// matching parts of the copy. Handles and event listener owners register here when they are copied; the
// registry retargets them once every component of the copy exists.
class CloneRegistry {
public:
    struct Replacement {
        Lifetime lifetime;
        SceneObject* object = nullptr;
        Component* component = nullptr;
    };
    using RetargetFunction = void (*)(void* reference, const Replacement& replacement);

    static CloneRegistry* Active() { return active_; }

    void MapObject(const SceneObject& original, SceneObject& copy);
    void MapComponent(const Component& original, Component& copy);

    void Register(void* reference, const void* originalKey, RetargetFunction retarget);
    void Unregister(void* reference) { references_.erase(reference); }
    void RegisterLifetime(Lifetime* lifetime);

    // Retargets every registered reference whose target was copied.
    void Apply();

    // Makes this registry the active one for the current thread while it lives.
    class Scope {
    public:
        explicit Scope(CloneRegistry& registry) : previous_(active_) { active_ = &registry; }
        ~Scope() { active_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CloneRegistry* previous_;
    };

private:
    struct Reference {
        const void* originalKey;
        RetargetFunction retarget;
    };
    std::unordered_map<const void*, Replacement> replacements_;
    std::unordered_map<void*, Reference> references_;

    static inline thread_local CloneRegistry* active_ = nullptr;
};

}  // namespace engine
