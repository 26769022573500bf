#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

// A node of the scene: name, tag, layer, activation, a transform, children and components.
// Created, copied and destroyed through the World.
class SceneObject {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& GetTag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int GetLayer() const { return layer_; }
    void SetLayer(int layer);

    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    SceneObject* GetParent() const { return parent_; }
    const std::vector<SceneObject*>& GetChildren() const { return children_; }
    size_t GetChildCount() const { return children_.size(); }
    SceneObject* GetChild(size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    // A direct child by name, or a path of names separated by '/'.
    SceneObject* FindChild(std::string_view path) const;
    bool IsChildOf(const SceneObject& ancestor) const;

    // Moves this object under `parent` (nullptr: a root of its scene), keeping its world position,
    // rotation and scale when `keepWorld` is set, otherwise its local values.
    void SetParent(SceneObject* parent, bool keepWorld = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    Scene* GetScene() const { return scene_; }
    World& GetWorld() const { return *world_; }
    Lifetime GetLifetime() const { return lifetime_.Get(); }
    bool IsAlive() const { return lifetime_.IsAlive(); }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Own object first, then the ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = true) const;
    // This object and its descendants, depth-first, parents before children.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T& GetOrAddComponent();

    // Live components in the order they were added.
    std::vector<Component*> GetAllComponents() const;
    // Calls visit(Component&) for each live component in the order they were added, without a list of
    // them: components added while it runs are not visited, and one destroyed before its turn is skipped.
    template <class Visit>
    void ForEachComponent(Visit&& visit) const;

private:
    friend class World;
    friend class SceneManager;

    Component& AttachComponent(std::unique_ptr<Component> component);
    void AssignSceneRecursive(Scene* scene, bool isTemplate);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    World* world_;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool destroyRequested_ = false;
    Transform transform_;
    LifetimeOwner lifetime_;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    if constexpr (std::is_copy_constructible_v<T>) {
        component->cloner_ = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    } else if constexpr (std::is_default_constructible_v<T>) {
        component->cloner_ = [](const Component&) -> std::unique_ptr<Component> {
            return std::make_unique<T>();
        };
    }
    T& added = *component;
    AttachComponent(std::move(component));
    return added;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components_) {
        if (!component->IsAlive())
            continue;
        if (auto* match = dynamic_cast<T*>(component.get()))
            return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : components_) {
        if (!component->IsAlive())
            continue;
        if (auto* match = dynamic_cast<T*>(component.get()))
            result.push_back(match);
    }
    return result;
}

// Components leave the list only at the end of the frame, after every hook has run, so an index walk
// stays valid while `visit` adds or destroys components.
template <class Visit>
void SceneObject::ForEachComponent(Visit&& visit) const {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component& component = *components_[i];
        if (component.IsAlive())
            visit(component);
    }
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
        if (!includeInactive && !object->activeInHierarchy_)
            continue;
        if (T* match = object->GetComponent<T>())
            return match;
    }
    return nullptr;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_)
        return;
    for (const auto& component : components_) {
        if (!component->IsAlive())
            continue;
        if (auto* match = dynamic_cast<T*>(component.get())) {
            out.push_back(match);
            if (firstOnly)
                return;
        }
    }
    for (const SceneObject* child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty())
            return;
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T& SceneObject::GetOrAddComponent() {
    if (T* existing = GetComponent<T>())
        return *existing;
    return AddComponent<T>();
}

}  // namespace engine
