/*
 * Implements the scene tree: activation, lookup by path, reparenting, sibling order and component
 * ownership. An object sits in its parent's child list, its scene's root list or, with neither,
 * the world's template list, and SetParent moves it between these while keeping the scene and
 * template flags of the whole subtree in step. Changes to the tree mark the world's order dirty,
 * and changes that can affect activation ask the world to refresh it.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Returns the list that holds the object, writable. With neither parent nor scene the caller's
// empty list comes back, so the index reads 0 and setting it does nothing.
std::vector<SceneObject*>& SiblingsOf(SceneObject& object, SceneObject* parent, Scene* scene,
                                      std::vector<SceneObject*>& detached) {
    if (parent != nullptr)
        return const_cast<std::vector<SceneObject*>&>(parent->GetChildren());
    if (scene != nullptr)
        return const_cast<std::vector<SceneObject*>&>(scene->GetRootObjects());
    (void)object;
    return detached;
}

}  // namespace

SceneObject::SceneObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    // Keeps the layer a valid bit position: 40 becomes 31, and the -1 of a failed name lookup
    // becomes 0.
    layer_ = std::clamp(layer, 0, Layers::kCount - 1);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    if (IsAlive() && !destroyRequested_)
        world_->RefreshActivation({this});
}

// Follows the path one name at a time, taking the first child that matches and never backtracking.
// For "Body/Gun" with two children named "Body", only the first is searched for "Gun".
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current != nullptr) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const SceneObject* child : current->children_) {
            if (child->name_ == name) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and gives nullptr, not the object itself.
    return const_cast<SceneObject*>(current == this ? nullptr : current);
}

// The walk starts at the parent, so an object is not its own child; SetParent tests that case
// separately.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p != nullptr; p = p->parent_) {
        if (p == &ancestor)
            return true;
    }
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (!IsAlive() || destroyRequested_ || parent == parent_)
        return;
    // A cycle would make the walks up the parents and down the children endless.
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this) || !parent->IsAlive())) {
        Log::Warning("[SceneObject] cannot move '" + name_ +
                     "' under itself, a descendant or a destroyed object");
        return;
    }
    // World values are read while the old parent still applies; after the move they would be
    // computed from the new one.
    Vector3 position = transform_.GetPosition();
    Quaternion rotation = transform_.GetRotation();
    Vector3 scale = transform_.GetLossyScale();

    world_->DetachFromParent(*this);
    if (parent != nullptr) {
        parent_ = parent;
        transform_.MarkWorldChanged();
        parent->children_.push_back(this);
        AssignSceneRecursive(parent->scene_, parent->isTemplate_);
    } else if (scene_ != nullptr) {
        scene_->roots_.push_back(this);
    } else {
        // Without a parent or a scene the object becomes a template root.
        isTemplate_ = true;
        world_->templates_.push_back(this);
    }

    if (keepWorld) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        Vector3 parentScale = parent != nullptr ? parent->transform_.GetLossyScale() : Vector3::One();
        // World scale 6 under a parent scale of 2 gives local 3; on an axis where the parent's
        // scale is 0 the world value is used as it is.
        auto divide = [](float v, float s) { return s != 0.0f ? v / s : v; };
        transform_.SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    world_->MarkOrderDirty();
    world_->RefreshActivation({this});
}

int SceneObject::GetSiblingIndex() const {
    std::vector<SceneObject*> none;
    auto& siblings = SiblingsOf(const_cast<SceneObject&>(*this), parent_, scene_, none);
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    std::vector<SceneObject*> none;
    auto& siblings = SiblingsOf(*this, parent_, scene_, none);
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end())
        return;
    siblings.erase(it);
    // Clamped after the erase, so the size no longer counts this object: among 4 siblings, 3 or
    // more means last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    world_->MarkOrderDirty();
}

void SceneObject::SetAsLastSibling() {
    // Any index past the end would do, since SetSiblingIndex clamps it.
    SetSiblingIndex(static_cast<int>(1 << 30));
}

std::vector<Component*> SceneObject::GetAllComponents() const {
    std::vector<Component*> result;
    for (const auto& component : components_) {
        if (component->IsAlive())
            result.push_back(component.get());
    }
    return result;
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    // The owner is set before the world hears of the component. The reference taken next stays
    // valid because moving the unique_ptr does not move the component.
    component->object_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    world_->OnComponentAttached(attached);
    return attached;
}

// Updates the flags of the subtree only; callers maintain the root and template lists themselves.
void SceneObject::AssignSceneRecursive(Scene* scene, bool isTemplate) {
    scene_ = scene;
    isTemplate_ = isTemplate;
    for (SceneObject* child : children_)
        child->AssignSceneRecursive(scene, isTemplate);
}

}  // namespace engine
