#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace crownfield::ObjectExtensions {

// Detaches every child of `parent` (keeping its local values) and destroys it. The child count drops to
// 0 at once, although the objects go only at the end of the frame, so rows can be rebuilt right after.
void DestroyChildren(engine::SceneObject& parent);
// The same, calling `callback` with each child after detaching it and before destroying it.
void DestroyChildren(engine::SceneObject& parent, const std::function<void(engine::SceneObject&)>& callback);

// The component T on the object found under `root` by `path` (a child name, or names joined by '/');
// nullptr when the object or the component is missing.
template <class T>
T* FindObject(const engine::SceneObject& root, std::string_view path) {
    engine::SceneObject* found = root.FindChild(path);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}
template <class T>
T* FindObject(const engine::Component& root, std::string_view path) {
    return FindObject<T>(root.GetObject(), path);
}
template <class T>
T* FindObject(const engine::Transform& root, std::string_view path) {
    return FindObject<T>(root.GetOwner(), path);
}

}  // namespace crownfield::ObjectExtensions
