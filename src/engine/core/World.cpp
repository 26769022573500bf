/*
 * Creates, clones, activates, updates and destroys a world's scene objects and their components.
 * objects_ owns the objects; scenes, parents, templates and the update list hold plain pointers to
 * them. Destroy runs OnDisable, detaches and ends lifetimes at once, while FlushDestroyed later
 * calls OnDestroy and frees the memory. Pointers held by a running update loop stay valid until
 * that flush, so it must not run inside such a loop.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace engine {

World::World() : scenes_(*this) {}

World::~World() {
    // Done in the body, while the members still exist, because the hooks it runs may use this
    // world.
    DestroyEverything();
}

SceneObject& World::NewObject(std::string name) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& created = *object;
    objects_.emplace(&created, std::move(object));
    return created;
}

// Expects an object that is in no parent's child list, since it clears parent_ without removing
// the object from one.
void World::AttachToScene(SceneObject& object, Scene* scene) {
    object.parent_ = nullptr;
    object.transform_.MarkWorldChanged();
    scene->roots_.push_back(&object);
    object.AssignSceneRecursive(scene, false);
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    if (parent != nullptr && !parent->IsAlive())
        parent = nullptr;
    SceneObject& object = NewObject(std::move(name));
    if (parent != nullptr) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
        object.AssignSceneRecursive(parent->scene_, parent->isTemplate_);
        if (object.isTemplate_)
            object.scene_ = nullptr;
    } else {
        AttachToScene(object, &scenes_.SceneForNewObjects());
    }
    MarkOrderDirty();
    // This settles activeInHierarchy_, which decides whether a component added later gets its
    // Awake at once in OnComponentAttached.
    RefreshActivation({&object});
    return object;
}

SceneObject& World::CreateTemplate(std::string name) {
    SceneObject& object = NewObject(std::move(name));
    object.isTemplate_ = true;
    templates_.push_back(&object);
    return object;
}

// Copies the live part of a subtree, parents before children, and records each pair in `registry`.
// The copy is not marked as a template even when the original is one, so it can become active.
SceneObject& World::CloneSubtree(const SceneObject& original, CloneRegistry& registry, SceneObject* parent) {
    SceneObject& copy = NewObject(original.name_);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    copy.transform_.SetLocalPosition(original.transform_.GetLocalPosition());
    copy.transform_.SetLocalRotation(original.transform_.GetLocalRotation());
    copy.transform_.SetLocalScale(original.transform_.GetLocalScale());
    registry.MapObject(original, copy);
    if (parent != nullptr) {
        copy.parent_ = parent;
        parent->children_.push_back(&copy);
    }
    for (const auto& component : original.components_) {
        if (!component->IsAlive())
            continue;
        if (component->cloner_ == nullptr) {
            Log::Warning("[World] a component of '" + original.name_ + "' cannot be copied and was left out");
            continue;
        }
        std::unique_ptr<Component> clone = component->cloner_(*component);
        clone->cloner_ = component->cloner_;
        clone->object_ = &copy;
        registry.MapComponent(*component, *clone);
        copy.components_.push_back(std::move(clone));
    }
    for (const SceneObject* child : original.children_) {
        if (child->IsAlive())
            CloneSubtree(*child, registry, &copy);
    }
    return copy;
}

SceneObject& World::Instantiate(const SceneObject& original, SceneObject* parent) {
    return InstantiateWithPose(original, parent, nullptr, nullptr);
}

SceneObject& World::Instantiate(const SceneObject& original, const Vector3& position,
                                const Quaternion& rotation, SceneObject* parent) {
    return InstantiateWithPose(original, parent, &position, &rotation);
}

SceneObject& World::InstantiateWithPose(const SceneObject& original, SceneObject* parent,
                                        const Vector3* position, const Quaternion* rotation) {
    if (parent != nullptr && !parent->IsAlive())
        parent = nullptr;
    CloneRegistry registry;
    SceneObject* copy = nullptr;
    {
        CloneRegistry::Scope scope(registry);
        // The copy is linked to `parent` only after the cloning, so the walk over the original's
        // children cannot meet it, even when `parent` lies inside `original`.
        copy = &CloneSubtree(original, registry, nullptr);
        registry.Apply();
    }
    // The parent link comes before the pose, because SetPosition and SetRotation convert through
    // it: under an unrotated, unscaled parent at x = 10, a requested x of 12 is stored as 2.
    if (parent != nullptr) {
        copy->parent_ = parent;
        copy->transform_.MarkWorldChanged();
        parent->children_.push_back(copy);
        copy->AssignSceneRecursive(parent->isTemplate_ ? nullptr : parent->scene_, parent->isTemplate_);
    } else {
        AttachToScene(*copy, &scenes_.SceneForNewObjects());
    }
    // The copy's hooks must already see the requested pose.
    if (position != nullptr)
        copy->transform_.SetPosition(*position);
    if (rotation != nullptr)
        copy->transform_.SetRotation(*rotation);
    MarkOrderDirty();
    RefreshActivation({copy});
    return *copy;
}

// OnDisable runs first, while the object is still alive and linked. The flag set before it makes a
// second Destroy, even one from such a hook, return at once.
void World::Destroy(SceneObject& object) {
    if (!object.IsAlive() || object.destroyRequested_)
        return;
    object.destroyRequested_ = true;
    std::vector<Component*> activated;
    std::vector<Component*> deactivated;
    CollectActivationChanges(object, false, activated, deactivated);
    for (Component* component : deactivated)
        CallOnDisable(*component);
    // Must come before EndLifetimes, which clears scene_: for a root, scene_ tells which list to
    // remove it from.
    DetachFromParent(object);
    EndLifetimes(object);
    MarkOrderDirty();
    destroyQueue_.push_back(&object);
}

void World::Destroy(SceneObject& object, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        Destroy(object);
        return;
    }
    delayedDestroys_.push_back({Handle<SceneObject>(&object), delaySeconds});
}

void World::Destroy(Component& component) {
    if (!component.IsAlive() || component.destroyRequested_)
        return;
    component.destroyRequested_ = true;
    CallOnDisable(component);
    component.lifetime_.End();
    MarkOrderDirty();
    // The component stays in its object's list until FlushDestroyed, so pointers to it remain
    // valid.
    destroyedComponents_.push_back(&component);
}

SceneObject* World::FindObjectByName(std::string_view name) const {
    SceneObject* found = nullptr;
    VisitLoadedObjects([&](SceneObject& object) {
        if (found == nullptr && object.IsAlive() && object.GetName() == name)
            found = &object;
    });
    return found;
}

void World::OnComponentAttached(Component& component) {
    MarkOrderDirty();
    SceneObject& object = component.GetObject();
    if (!object.IsActiveInHierarchy())
        return;
    component.awoken_ = true;
    component.Awake();
    // Asked after Awake, which may have disabled the component or its object.
    if (component.IsActiveAndEnabled())
        CallOnEnable(component);
}

void World::OnComponentEnabledChanged(Component& component) {
    if (!component.awoken_)
        return;
    // A component enabled on an inactive object matches neither branch; its OnEnable comes when
    // the object is activated.
    if (component.IsActiveAndEnabled()) {
        CallOnEnable(component);
    } else if (!component.enabled_) {
        CallOnDisable(component);
    }
}

// Settles activeInHierarchy_ for a subtree and gathers the affected components without calling a
// hook. The flags are thus consistent before the first hook runs, and no hook can alter the child
// lists during the walk.
void World::CollectActivationChanges(SceneObject& object, bool parentActive,
                                     std::vector<Component*>& activated,
                                     std::vector<Component*>& deactivated) {
    bool active = parentActive && object.activeSelf_ && object.IsAlive() && !object.destroyRequested_ &&
                  object.scene_ != nullptr && object.scene_->activated_ && !object.isTemplate_;
    // An unchanged object ends the walk, as the flags below depend on it. When a root is switched
    // on, a child whose own activeSelf_ is off stays inactive and nothing under it is visited.
    if (active == object.activeInHierarchy_)
        return;
    object.activeInHierarchy_ = active;
    for (const auto& component : object.components_) {
        if (!component->IsAlive())
            continue;
        (active ? activated : deactivated).push_back(component.get());
    }
    for (SceneObject* child : object.children_)
        CollectActivationChanges(*child, active, activated, deactivated);
}

// Calls the hooks in three passes, OnDisable, Awake, then OnEnable, so that the Awake pass over
// the whole batch is complete before its OnEnable pass begins.
void World::RefreshActivation(const std::vector<SceneObject*>& roots) {
    std::vector<Component*> activated;
    std::vector<Component*> deactivated;
    for (SceneObject* root : roots) {
        bool parentActive = root->parent_ != nullptr ? root->parent_->activeInHierarchy_ : true;
        CollectActivationChanges(*root, parentActive, activated, deactivated);
    }
    for (Component* component : deactivated)
        CallOnDisable(*component);
    if (activated.empty())
        return;
    SortByExecutionOrder(activated);
    for (Component* component : activated) {
        // An earlier Awake may have destroyed or deactivated this component. If it was only
        // deactivated, awoken_ stays false and a later activation picks it up.
        if (component->awoken_ || !component->IsAlive() || !component->GetObject().IsActiveInHierarchy())
            continue;
        component->awoken_ = true;
        MarkOrderDirty();
        component->Awake();
    }
    for (Component* component : activated) {
        if (component->awoken_ && component->IsActiveAndEnabled())
            CallOnEnable(*component);
    }
}

void World::SortByExecutionOrder(std::vector<Component*>& components) const {
    // Equal orders keep their sequence: A, B, C with orders 0, -10, 0 come out as B, A, C.
    std::stable_sort(components.begin(), components.end(), [](const Component* a, const Component* b) {
        return a->ExecutionOrder() < b->ExecutionOrder();
    });
}

void World::CallOnEnable(Component& component) {
    if (component.enabledHookCalled_)
        return;
    // Set before the call, so a change made inside the hook sees it and OnEnable and OnDisable
    // keep alternating.
    component.enabledHookCalled_ = true;
    component.OnEnable();
}

void World::CallOnDisable(Component& component) {
    // Callers also pass in components that were disabled all along; those stop here.
    if (!component.enabledHookCalled_)
        return;
    component.enabledHookCalled_ = false;
    component.OnDisable();
}

void World::EnsureOrder() {
    if (!orderDirty_)
        return;
    ordered_.clear();
    VisitLoadedObjects([&](SceneObject& object) {
        if (!object.IsAlive())
            return;
        for (const auto& component : object.components_) {
            if (component->awoken_ && component->IsAlive())
                ordered_.push_back(component.get());
        }
    });
    SortByExecutionOrder(ordered_);
    orderDirty_ = false;
}

void World::RunFixedUpdate() {
    EnsureOrder();
    // The loop works on the list as it stands, so components that wake during it join at the next
    // EnsureOrder.
    const size_t count = ordered_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = ordered_[i];
        // started_ holds FixedUpdate back until RunUpdate has reached the component's Start.
        if (component->started_ && component->IsActiveAndEnabled())
            component->FixedUpdate();
    }
}

void World::RunUpdate() {
    EnsureOrder();
    const size_t count = ordered_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = ordered_[i];
        if (!component->started_ && component->IsActiveAndEnabled()) {
            component->started_ = true;
            component->Start();
        }
    }
    // A second pass, so the Start calls above come before the first Update, and a component
    // started there is updated in the same frame if it is still active and enabled.
    for (size_t i = 0; i < count; ++i) {
        Component* component = ordered_[i];
        if (component->started_ && component->IsActiveAndEnabled())
            component->Update();
    }
}

void World::RunLateUpdate() {
    EnsureOrder();
    const size_t count = ordered_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = ordered_[i];
        if (component->started_ && component->IsActiveAndEnabled())
            component->LateUpdate();
    }
}

void World::AdvanceDelayedDestroys(float gameDeltaTime) {
    if (delayedDestroys_.empty())
        return;
    // Objects are gathered first and destroyed after the walk, because an OnDisable hook may add
    // entries to delayedDestroys_. With 0.05 left and steps of 0.02, an object falls due on the
    // third call.
    std::vector<SceneObject*> due;
    std::erase_if(delayedDestroys_, [&](DelayedDestroy& pending) {
        if (!pending.object.IsAlive())
            return true;
        pending.remaining -= gameDeltaTime;
        if (pending.remaining > 0.0f)
            return false;
        due.push_back(pending.object.Get());
        return true;
    });
    for (SceneObject* object : due)
        Destroy(*object);
}

void World::FlushDestroyed() {
    // Hooks may destroy more, so each round swaps the queues out and the loop repeats until both
    // are empty.
    while (!destroyQueue_.empty() || !destroyedComponents_.empty()) {
        std::vector<Component*> components;
        components.swap(destroyedComponents_);
        // Components go before objects, since freeing their object first would leave these
        // pointers dangling.
        for (Component* component : components) {
            if (component->awoken_) {
                component->awoken_ = false;
                component->OnDestroy();
            }
            auto& owned = component->object_->components_;
            std::erase_if(owned, [component](const auto& c) { return c.get() == component; });
        }
        std::vector<SceneObject*> objects;
        objects.swap(destroyQueue_);
        // OnDestroy runs for the whole batch before any of its objects is freed, so a hook can
        // still reach another object of the batch.
        for (SceneObject* object : objects) {
            std::function<void(SceneObject&)> callHooks = [&](SceneObject& o) {
                for (const auto& component : o.components_) {
                    if (!component->awoken_)
                        continue;
                    component->awoken_ = false;
                    component->OnDestroy();
                }
                for (SceneObject* child : o.children_)
                    callHooks(*child);
            };
            callHooks(*object);
        }
        for (SceneObject* object : objects)
            FreeSubtree(*object);
        MarkOrderDirty();
    }
}

void World::DetachFromParent(SceneObject& object) {
    std::vector<SceneObject*>* siblings = nullptr;
    if (object.parent_ != nullptr) {
        siblings = &object.parent_->children_;
    } else if (object.scene_ != nullptr) {
        siblings = &object.scene_->roots_;
    } else {
        // A top-level template has neither parent nor scene and is listed here instead.
        siblings = &templates_;
    }
    std::erase(*siblings, &object);
    object.parent_ = nullptr;
    object.transform_.MarkWorldChanged();
}

// Marks the whole subtree dead, so a later Destroy on any part returns at once. awoken_ is left
// alone, because FlushDestroyed uses it to decide which components get OnDestroy.
void World::EndLifetimes(SceneObject& object) {
    object.lifetime_.End();
    object.scene_ = nullptr;
    object.destroyRequested_ = true;
    for (const auto& component : object.components_)
        component->lifetime_.End();
    for (SceneObject* child : object.children_)
        EndLifetimes(*child);
}

void World::FreeSubtree(SceneObject& object) {
    // Children are freed first, from a copy of the list, because erasing the object destroys its
    // own list and leaves `object` dangling.
    std::vector<SceneObject*> children = object.children_;
    for (SceneObject* child : children)
        FreeSubtree(*child);
    objects_.erase(&object);
}

void World::DestroySceneObjects(Scene& scene) {
    // Copied because Destroy removes each root from roots_.
    std::vector<SceneObject*> roots = scene.roots_;
    for (SceneObject* root : roots)
        Destroy(*root);
}

void World::NotifyApplicationQuit() {
    EnsureOrder();
    // A copy, so a hook that leads to a rebuild of ordered_ cannot disturb the loop. Disabled
    // components are told too, as only life and Awake are checked.
    std::vector<Component*> components = ordered_;
    for (Component* component : components) {
        if (component->IsAlive() && component->awoken_)
            component->OnApplicationQuit();
    }
}

void World::NotifyApplicationFocus(bool hasFocus) {
    EnsureOrder();
    std::vector<Component*> components = ordered_;
    for (Component* component : components) {
        if (component->IsAlive() && component->awoken_)
            component->OnApplicationFocus(hasFocus);
    }
}

void World::DestroyEverything() {
    tearingDown_ = true;
    for (size_t i = 0; i < scenes_.SceneCount(); ++i)
        DestroySceneObjects(*scenes_.GetSceneAt(i));
    std::vector<SceneObject*> templates = templates_;
    for (SceneObject* object : templates)
        Destroy(*object);
    std::vector<DelayedDestroy>().swap(delayedDestroys_);
    FlushDestroyed();
    // What remains never went through Destroy, such as objects a hook created during the teardown.
    // The update list is emptied first because it points to components they own.
    ordered_.clear();
    objects_.clear();
}

}  // namespace engine
