/*
 * Assembles interface objects in layers: both canvas functions start from CreateUiObject, which
 * supplies the RectTransform, then add a Canvas and configure it before returning it.
 */
#include "engine/ui/UiObjectFactory.h"

#include "engine/core/Layers.h"

namespace engine::ui {

SceneObject& CreateUiObject(World& world, std::string name, SceneObject* parent) {
    SceneObject& object = world.CreateObject(std::move(name), parent);
    // A negative index means there is no such layer to assign, and the object keeps the one it was
    // created with.
    int uiLayer = Layers::NameToLayer("UI");
    if (uiLayer >= 0)
        object.SetLayer(uiLayer);
    object.AddComponent<RectTransform>();
    return object;
}

Canvas& CreateCanvas(World& world, std::string name, int sortOrder) {
    SceneObject& object = CreateUiObject(world, std::move(name));
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortOrder(sortOrder);
    return canvas;
}

Canvas& CreateWorldCanvas(World& world, std::string name, SceneObject& anchor, Vector2 size,
                          float worldUnitsPerCanvasUnit) {
    SceneObject& object = CreateUiObject(world, std::move(name), &anchor);
    // CreateUiObject has just added this component, so it is dereferenced without a null check;
    // that step must keep adding it.
    auto& rect = *object.GetComponent<RectTransform>();
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta(size);
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetRenderMode(CanvasRenderMode::WorldSpace);
    canvas.SetWorldUnitsPerCanvasUnit(worldUnitsPerCanvasUnit);
    return canvas;
}

}  // namespace engine::ui
