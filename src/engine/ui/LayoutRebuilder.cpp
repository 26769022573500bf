#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSource.h"

namespace engine::ui {

namespace {

template <class T>
std::vector<T*> EnabledOn(const SceneObject& object) {
    std::vector<T*> found;
    for (Component* component : object.GetAllComponents()) {
        if (!component->IsEnabled())
            continue;
        if (T* match = dynamic_cast<T*>(component))
            found.push_back(match);
    }
    return found;
}

void CalculateInputs(const SceneObject& object, RectAxis axis) {
    if (!object.IsActiveInHierarchy())
        return;
    for (SceneObject* child : object.GetChildren())
        CalculateInputs(*child, axis);
    for (LayoutSource* source : EnabledOn<LayoutSource>(object)) {
        if (axis == RectAxis::Horizontal)
            source->CalculateLayoutInputHorizontal();
        else
            source->CalculateLayoutInputVertical();
    }
}

void ApplyControllers(const SceneObject& object, RectAxis axis) {
    if (!object.IsActiveInHierarchy())
        return;
    auto controllers = EnabledOn<LayoutController>(object);
    for (bool ownSize : {true, false}) {
        for (LayoutController* controller : controllers) {
            if (controller->ControlsOwnSize() != ownSize)
                continue;
            if (axis == RectAxis::Horizontal)
                controller->SetLayoutHorizontal();
            else
                controller->SetLayoutVertical();
        }
    }
    for (SceneObject* child : object.GetChildren())
        ApplyControllers(*child, axis);
}

bool HasEnabledLayoutGroup(const SceneObject& object) {
    return !EnabledOn<LayoutGroup>(object).empty();
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    const SceneObject& root = rect.GetObject();
    for (RectAxis axis : {RectAxis::Horizontal, RectAxis::Vertical}) {
        CalculateInputs(root, axis);
        ApplyControllers(root, axis);
    }
}

void LayoutRebuilder::MarkForRebuild(RectTransform& rect) {
    RectTransform* root = &rect;
    for (RectTransform* parent = rect.GetParentRect(); parent != nullptr; parent = parent->GetParentRect()) {
        if (!HasEnabledLayoutGroup(parent->GetObject()))
            break;
        root = parent;
    }
    auto& marked = Marked(rect.GetWorld());
    if (std::find(marked.begin(), marked.end(), root) == marked.end())
        marked.emplace_back(root);
}

void LayoutRebuilder::RebuildMarked(World& world) {
    auto marked = std::move(Marked(world));
    Marked(world).clear();
    for (auto& rect : marked) {
        if (RectTransform* alive = rect.Get())
            ForceRebuildLayoutImmediate(*alive);
    }
}

struct LayoutRebuilder::Marks {
    std::vector<Handle<RectTransform>> rects;
};

bool LayoutRebuilder::HasMarked(const World& world) {
    const Marks* marks = world.GetServices().Find<Marks>();
    return marks != nullptr && !marks->rects.empty();
}

void LayoutRebuilder::ClearMarked(World& world) {
    Marked(world).clear();
}

std::vector<Handle<RectTransform>>& LayoutRebuilder::Marked(World& world) {
    return world.GetServices().FindOrEmplace<Marks>().rects;
}

}  // namespace engine::ui
