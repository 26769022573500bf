#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Services.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Every scene object of the game: creation, template copies, activation, destruction and the hooks of
// their components in execution order. The frame loop drives its phases.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // This world's services; they outlive every scene object of the world.
    Services& GetServices() { return services_; }
    const Services& GetServices() const { return services_; }

    SceneManager& Scenes() { return scenes_; }
    const SceneManager& Scenes() const { return scenes_; }

    // A new object under `parent`, or a root of the scene being built / the active scene.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // A template lives outside every scene and never runs hooks; copy it with Instantiate.
    SceneObject& CreateTemplate(std::string name);
    // Copies `original` and its subtree with independent copies of every component. References inside the
    // copy that pointed into the original point to the matching copies. Creation and enable hooks of the
    // copy run before this returns.
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                             SceneObject* parent = nullptr);

    // The object is detached and inactive at once and its handles are dead; memory and OnDestroy hooks
    // follow at the end of the frame.
    void Destroy(SceneObject& object);
    // Destroys the object after `delaySeconds` on the game-time clock: sooner at a raised game speed,
    // held while the game is paused.
    void Destroy(SceneObject& object, float delaySeconds);
    void Destroy(Component& component);

    // Every component of type T in the loaded scenes, in hierarchy order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // visit(T&) for the same components in the same order, without a list.
    template <class T, class Visit>
    void ForEachObjectOfType(Visit&& visit, bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    // The first root-level or nested object with this name in the loaded scenes.
    SceneObject* FindObjectByName(std::string_view name) const;
    size_t ObjectCount() const { return objects_.size(); }

    // Frame phases.
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void AdvanceDelayedDestroys(float gameDeltaTime);
    void FlushDestroyed();
    void NotifyApplicationQuit();
    void NotifyApplicationFocus(bool hasFocus);

    // Called by objects, components and scenes.
    void OnComponentAttached(Component& component);
    void OnComponentEnabledChanged(Component& component);
    void RefreshActivation(const std::vector<SceneObject*>& roots);
    void MarkOrderDirty() { orderDirty_ = true; }
    void DestroySceneObjects(Scene& scene);

private:
    friend class SceneObject;
    friend class SceneManager;

    SceneObject& NewObject(std::string name);
    void AttachToScene(SceneObject& object, Scene* scene);
    SceneObject& InstantiateWithPose(const SceneObject& original, SceneObject* parent,
                                     const Vector3* position, const Quaternion* rotation);
    SceneObject& CloneSubtree(const SceneObject& original, CloneRegistry& registry, SceneObject* parent);
    void CollectActivationChanges(SceneObject& object, bool parentActive, std::vector<Component*>& activated,
                                  std::vector<Component*>& deactivated);
    void SortByExecutionOrder(std::vector<Component*>& components) const;
    void EnsureOrder();
    void CallOnEnable(Component& component);
    void CallOnDisable(Component& component);
    void DetachFromParent(SceneObject& object);
    void EndLifetimes(SceneObject& object);
    void FreeSubtree(SceneObject& object);
    void DestroyEverything();
    template <class Visitor>
    void VisitLoadedObjects(Visitor&& visit) const;

    Services services_;  // first, so that it is destroyed after every object
    SceneManager scenes_;
    std::unordered_map<SceneObject*, std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> templates_;
    std::vector<Component*> ordered_;  // awoken components in execution order
    bool orderDirty_ = true;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> destroyedComponents_;
    struct DelayedDestroy {
        Handle<SceneObject> object;
        float remaining;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    bool tearingDown_ = false;
};

template <class Visitor>
void World::VisitLoadedObjects(Visitor&& visit) const {
    struct Walk {
        Visitor& visit;
        void operator()(SceneObject& object) const {
            visit(object);
            for (SceneObject* child : object.GetChildren())
                (*this)(*child);
        }
    };
    const Walk walk{visit};
    for (size_t i = 0; i < scenes_.SceneCount(); ++i) {
        Scene* scene = scenes_.GetSceneAt(i);
        if (!scene->IsActivated())
            continue;
        for (SceneObject* root : scene->GetRootObjects())
            walk(*root);
    }
}

template <class T, class Visit>
void World::ForEachObjectOfType(Visit&& visit, bool includeInactive) const {
    VisitLoadedObjects([&](SceneObject& object) {
        if (!object.IsAlive() || (!includeInactive && !object.IsActiveInHierarchy()))
            return;
        object.ForEachComponent([&](Component& component) {
            if (T* match = dynamic_cast<T*>(&component))
                visit(*match);
        });
    });
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    ForEachObjectOfType<T>([&found](T& component) { found.push_back(&component); }, includeInactive);
    return found;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
